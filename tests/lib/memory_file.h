// A C stream whose text the test reads back: the run's trace is written
// to it. open_memstream where the C library has it, else (Windows) a
// temporary file, read back whole.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

class MemoryFile {
public:
	// Opens the stream.
	MemoryFile()
	{
#if defined(_WIN32)
		file_ = std::tmpfile();
#else
		file_ = open_memstream(&buffer_, &size_);
#endif
	}
	// Closes the stream and frees what it held.
	~MemoryFile()
	{
		Close();
		std::free(buffer_);
	}
	MemoryFile(const MemoryFile&) = delete;
	MemoryFile& operator=(const MemoryFile&) = delete;

	// The stream to write to, until Take.
	std::FILE* File() const
	{
		return file_;
	}

	// Closes the stream and gives everything written to it.
	std::string Take()
	{
#if defined(_WIN32)
		std::string text;
		if (file_) {
			std::rewind(file_);
			char chunk[4096];
			size_t n = 0;
			while ((n = std::fread(chunk, 1, sizeof chunk, file_)) > 0) {
				text.append(chunk, n);
			}
		}
		Close();
		return text;
#else
		Close();
		return buffer_ ? std::string(buffer_, size_) : std::string();
#endif
	}

private:
	// Closes the stream once.
	void Close()
	{
		if (file_) {
			std::fclose(file_);
			file_ = nullptr;
		}
	}

	std::FILE* file_ = nullptr;
	char* buffer_ = nullptr;
	size_t size_ = 0;
};
