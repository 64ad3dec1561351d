// Starts the `counting` lesson in a window.
#include "programs/window_main.h"
#include "programs/counting/counting.h"

int main()
{
	return RunInWindow(CountingProgram());
}
