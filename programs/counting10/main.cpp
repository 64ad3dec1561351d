// Starts the `counting10` lesson in a window.
#include "programs/window_main.h"
#include "programs/counting10/counting10.h"

int main()
{
	return RunInWindow(Counting10Program());
}
