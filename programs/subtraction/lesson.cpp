#include "programs/subtraction/lesson.h"

void SubtractionLesson()
{
}
