// The lesson pages of `counting10`.
#pragma once

// Shows the lesson pages in order, each ending at its prompt.
void Counting10Lesson();
