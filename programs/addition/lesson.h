// The lesson pages of `addition`.
#pragma once

#include <cstdint>

// Shows the lesson pages in order, each ending at its prompt.
void AdditionLesson();

// The x of "and" between the two column sums of the last page (the second
// sum stands at twice it): (width * 3) div 2, multiplied in 16-bit unsigned.
uint16_t ColumnOffset(uint16_t sum_width);
