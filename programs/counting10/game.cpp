#include "programs/counting10/game.h"

void Counting10Intro()
{
}

const ProblemKind* Counting10Problems()
{
	return nullptr;
}
