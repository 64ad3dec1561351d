#include "programs/counting/game.h"

void CountingIntro()
{
}

const ProblemKind* CountingProblems()
{
	return nullptr;
}
