// The lesson pages of `counting`.
#pragma once

// Shows the lesson pages in order, each ending at its prompt.
void CountingLesson();
