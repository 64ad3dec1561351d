#include "programs/comparing/game.h"

void ComparingIntro()
{
}

const ProblemKind* ComparingProblems()
{
	return nullptr;
}
