#include "framework/lesson_page.h"
