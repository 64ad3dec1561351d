/*
 * Supplies the lesson step of `counting`, which returns without drawing.
 */
#include "programs/counting/lesson.h"

void CountingLesson()
{
}
