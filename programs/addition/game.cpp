#include "programs/addition/game.h"

void AdditionIntro()
{
}

const ProblemKind* AdditionProblems()
{
	return nullptr;
}
