// Starts the `subtraction` lesson in a window.
#include "programs/window_main.h"
#include "programs/subtraction/subtraction.h"

int main()
{
	return RunInWindow(SubtractionProgram());
}
