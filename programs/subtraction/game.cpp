#include "programs/subtraction/game.h"

void SubtractionIntro()
{
}

const ProblemKind* SubtractionProblems()
{
	return nullptr;
}
