// Starts the `addition` lesson in a window.
#include "programs/window_main.h"
#include "programs/addition/addition.h"

int main()
{
	return RunInWindow(AdditionProgram());
}
