// The lesson pages of `subtraction`.
#pragma once

// Shows the lesson pages in order, each ending at its prompt.
void SubtractionLesson();
