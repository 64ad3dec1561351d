#include "programs/addition/lesson.h"

void AdditionLesson()
{
}
