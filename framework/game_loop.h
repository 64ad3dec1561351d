// The game: the GameIntroPage frame and the GameLoop of five problems.
#pragma once
