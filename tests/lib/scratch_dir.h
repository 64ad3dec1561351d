// A scratch folder of the test's own (POSIX only): a new one each time,
// made by mkdtemp under the system's temporary folder, so that a folder
// another run or another user left there (the same process id, say) is
// never taken for it.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

// Makes the folder: PREFIX-XXXXXX in the temporary folder.
inline std::filesystem::path NewScratchDir(const std::string& prefix)
{
	std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
	if (mkdtemp(pattern.data()) == nullptr) {
		throw std::runtime_error("cannot make a scratch folder " + pattern);
	}
	return pattern;
}

// A scratch folder that is removed, with what it holds, when it goes.
struct ScratchFolder {
	std::filesystem::path dir;

	explicit ScratchFolder(const std::string& prefix) : dir(NewScratchDir(prefix)) {}
	~ScratchFolder()
	{
		std::error_code ignored;
		std::filesystem::remove_all(dir, ignored);
	}
	ScratchFolder(const ScratchFolder&) = delete;
	ScratchFolder& operator=(const ScratchFolder&) = delete;
};
