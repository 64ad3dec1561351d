/*
 * Supplies the lesson step of `comparing`, which returns without drawing.
 */
#include "programs/comparing/lesson.h"

void ComparingLesson()
{
}
