// The lesson pages of `comparing`.
#pragma once

// Shows the lesson pages in order, each ending at its prompt.
void ComparingLesson();
