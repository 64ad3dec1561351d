// Starts the `comparing` lesson in a window.
#include "programs/window_main.h"
#include "programs/comparing/comparing.h"

int main()
{
	return RunInWindow(ComparingProgram());
}
