/*
 * Supplies the lesson step of `counting10`, which returns without drawing.
 */
#include "programs/counting10/lesson.h"

void Counting10Lesson()
{
}
