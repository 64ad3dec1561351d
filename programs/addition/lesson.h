// The lesson pages of `addition`.
#pragma once

// Shows the lesson pages in order, each ending at its prompt.
void AdditionLesson();
