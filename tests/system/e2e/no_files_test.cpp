// A lesson reads no file and writes none: its drivers and fonts come from
// its own image, and InitGraph's path is never used to load anything. A
// run is traced with strace (file system calls, every process) and each
// call is checked:
//  - nothing is opened for writing, created, removed, renamed or changed;
//  - no other program is started;
//  - what is opened or looked at lies where the system keeps its shared
//    libraries and kernel interfaces, or is one of the named files that
//    SDL and the libraries under it read for a window (below, each with
//    its reason).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "framework/lesson_program.h"
#include "lessons/catalogue.h"
#include "tests/lib/key_mash.h"
#include "tests/lib/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

// One file system call of a traced run.
struct FileCall {
	int pid = 0;
	std::string name;  // the system call
	std::string path;  // its first quoted argument, empty when none
	std::string rest;  // everything after the path
	std::string line;
};

// A place a traced run may look at: one path, or everything below a
// directory (the text ends in '/' then, and the directory itself counts).
struct PathRule {
	std::string text;
	bool below = false;
};

// True when the rule allows the path.
bool Allows(const PathRule& rule, const std::string& path)
{
	if (rule.below) {
		return path.starts_with(rule.text) || path + "/" == rule.text;
	}
	return path == rule.text;
}

// Where the system keeps what every program may load or look at: the
// dynamic loader's cache and the shared libraries, and the kernel's
// interfaces (AddressSanitizer reads /proc/self/maps; SDL lists input
// devices in /sys and /dev).
const std::vector<PathRule>& SystemPlaces()
{
	static const std::vector<PathRule> places = {
	        {"/etc/ld.so.cache", false},
	        {"/etc/ld.so.preload", false},
	        {"/lib/", true},
	        {"/lib64/", true},
	        {"/usr/lib/", true},
	        {"/usr/lib64/", true},
	        {"/proc/", true},
	        {"/sys/", true},
	        {"/dev/", true},
	};
	return places;
}

// What SDL reads on any video driver: libudev asks whether udev runs, for
// SDL's list of input devices.
std::vector<PathRule> SdlFiles()
{
	return {{"/run/udev/", true}};
}

// What SDL and the libraries under it read for a real window, and why.
std::vector<PathRule> WindowFiles()
{
	std::vector<PathRule> files = SdlFiles();
	// Data of X11 and SDL (locale and compose tables, keyboard maps).
	files.push_back({"/usr/share/", true});
	// The C library's time zone, read by localtime_r: GetTime shows the
	// local time of day.
	files.push_back({"/etc/localtime", false});
	// libX11's cache of compiled compose tables, for text input.
	files.push_back({"/var/cache/libx11/compose/", true});
	// A system library's check for Windows' Linux subsystem.
	files.push_back({"/run/WSL", false});
	// The X server's cookie (libXau), the user's compose table and the X
	// input method's cache of compiled ones (libX11), all in the user's
	// home unless the environment names the cookie.
	if (const char* home = std::getenv("HOME"); home && *home) {
		files.push_back({std::string(home) + "/.Xauthority", false});
		files.push_back({std::string(home) + "/.XCompose", false});
		files.push_back({std::string(home) + "/.compose-cache/", true});
	}
	if (const char* cookie = std::getenv("XAUTHORITY"); cookie && *cookie) {
		files.push_back({cookie, false});
	}
	return files;
}

// Reads every LOG.PID file of a traced run.
std::vector<FileCall> ReadTrace(const fs::path& log)
{
	std::vector<FileCall> calls;
	const std::string prefix = log.filename().string() + ".";
	for (const auto& entry : fs::directory_iterator(log.parent_path())) {
		const std::string file = entry.path().filename().string();
		if (!file.starts_with(prefix)) {
			continue;
		}
		const int pid = std::atoi(file.substr(prefix.size()).c_str());
		std::ifstream in(entry.path());
		std::string line;
		while (std::getline(in, line)) {
			const size_t paren = line.find('(');
			const bool is_call = paren != std::string::npos && paren > 0 &&
			                     line.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_") == paren;
			if (!is_call) {
				continue;  // signals and exit lines
			}
			FileCall c;
			c.pid = pid;
			c.name = line.substr(0, paren);
			c.line = line;
			const std::string args = line.substr(paren + 1);
			const size_t open_quote = args.find('"');
			if (open_quote != std::string::npos) {
				const size_t close_quote = args.find('"', open_quote + 1);
				c.path = args.substr(open_quote + 1, close_quote - open_quote - 1);
				c.rest = close_quote == std::string::npos ? "" : args.substr(close_quote + 1);
			} else {
				c.rest = args;
			}
			calls.push_back(c);
		}
	}
	return calls;
}

// True when one of the rules allows the path.
bool AllowedByAny(const std::string& path, const std::vector<PathRule>& rules)
{
	for (const PathRule& rule : rules) {
		if (Allows(rule, path)) {
			return true;
		}
	}
	return false;
}

// True when the name is one of the names.
bool OneOf(const std::string& name, std::initializer_list<std::string_view> names)
{
	for (const std::string_view n : names) {
		if (name == n) {
			return true;
		}
	}
	return false;
}

// The calls that break the rules, one line each.
std::vector<std::string> Offences(const std::vector<FileCall>& calls, const std::string& program,
                                  const std::vector<PathRule>& allowed)
{
	std::vector<std::string> found;
	bool program_started = false;
	for (const FileCall& c : calls) {
		if (OneOf(c.name, {"execve", "execveat"})) {
			if (!program_started && c.path == program) {
				program_started = true;
			} else {
				found.push_back("starts a program: " + c.line);
			}
			continue;
		}
		if (OneOf(c.name, {"creat",        "mkdir",     "mkdirat", "rmdir",    "unlink",   "unlinkat",  "rename",
		                   "renameat",     "renameat2", "link",    "linkat",   "symlink",  "symlinkat", "chmod",
		                   "fchmodat",     "chown",     "lchown",  "fchownat", "truncate", "utime",     "utimes",
		                   "utimensat",    "futimesat", "mknod",   "mknodat",  "setxattr", "lsetxattr", "removexattr",
		                   "lremovexattr", "mount",     "umount2", "swapon",   "swapoff",  "chroot",    "pivot_root"})) {
			found.push_back("changes the file system: " + c.line);
			continue;
		}
		if (OneOf(c.name, {"open", "openat", "openat2"})) {
			bool writes = false;
			for (const std::string_view flag : {"O_WRONLY", "O_RDWR", "O_CREAT", "O_TRUNC", "O_APPEND"}) {
				writes = writes || c.rest.find(flag) != std::string::npos;
			}
			if (writes) {
				found.push_back("opens for writing: " + c.line);
				continue;
			}
		}
		if (c.path.empty()) {
			continue;  // a call on an open descriptor (fstat and the like)
		}
		if (!AllowedByAny(c.path, SystemPlaces()) && !AllowedByAny(c.path, allowed)) {
			found.push_back("looks at a file of its own: " + c.line);
		}
	}
	if (!program_started) {
		found.push_back("the trace does not show the program starting");
	}
	return found;
}

// A new scratch directory for the logs (kept when the test fails).
fs::path ScratchDir(const std::string& name)
{
	return NewScratchDir("lessons-no-files-" + name);
}

// The first of the tools that is not on the PATH, or an empty text.
std::string MissingTool(std::initializer_list<const char*> tools)
{
	for (const char* tool : tools) {
		const std::string command = std::string("command -v '") + tool + "' >/dev/null 2>&1";
		if (std::system(command.c_str()) != 0) {
			return tool;
		}
	}
	return "";
}

// Runs the helper script and returns the program's exit status.
int TracedRun(const std::string& arguments)
{
	const std::string command = std::string("bash '") + LESSONS_TRACED_RUN + "' " + arguments;
	const int status = std::system(command.c_str());
	return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A window title as a pattern that xdotool's search (a regular
// expression) matches exactly.
std::string ExactTitlePattern(const std::string& title)
{
	std::string out = "^";
	for (const char c : title) {
		if (std::string_view(".^$|()[]{}*+?\\").find(c) != std::string_view::npos) {
			out += '\\';
		}
		out += c;
	}
	return out + "$";
}

// Quotes a text for the shell.
std::string Quoted(const std::string& text)
{
	std::string out = "'";
	for (const char c : text) {
		out += c == '\'' ? std::string("'\\''") : std::string(1, c);
	}
	return out + "'";
}

// The program name index of `addition` in the catalogue.
size_t AdditionIndex()
{
	const auto programs = AllPrograms();
	for (size_t i = 0; i < programs.size(); ++i) {
		if (programs[i]->name == "addition") {
			return i;
		}
	}
	return 0;
}

TEST(NoFiles, TheCheckCatchesWritesStartsAndFilesOfItsOwn)
{
	const std::vector<FileCall> calls = {
	        {1, "execve", "/bin/lesson", ", [...]) = 0", ""},
	        {1, "openat", "/lib/x86_64-linux-gnu/libc.so.6", ", O_RDONLY|O_CLOEXEC) = 3", ""},
	        {1, "openat", "TRIP.CHR", ", O_RDONLY) = -1 ENOENT", "TRIP.CHR"},
	        {1, "openat", "/tmp/out", ", O_WRONLY|O_CREAT|O_TRUNC, 0666) = 3", "write"},
	        {1, "unlink", "/tmp/x", ") = 0", "unlink"},
	        {2, "execve", "/usr/bin/dbus-launch", ", [...]) = 0", "dbus"},
	};
	const std::vector<std::string> found = Offences(calls, "/bin/lesson", {});
	ASSERT_EQ(found.size(), 4u);
	EXPECT_NE(found[0].find("of its own"), std::string::npos);
	EXPECT_NE(found[1].find("for writing"), std::string::npos);
	EXPECT_NE(found[2].find("changes"), std::string::npos);
	EXPECT_NE(found[3].find("starts a program"), std::string::npos);
}

// The replay tool runs a whole lesson, pictures and trace off: the same
// program code on the headless backend, from start-up to exit 0.
TEST(NoFiles, AWholeHeadlessRunOpensOnlyLibraries)
{
	if (const std::string tool = MissingTool({"strace"}); !tool.empty()) {
		GTEST_SKIP() << "needs " << tool << ", not installed";
	}
	const CompleteRun whole = RunToTheEnd(AdditionIndex(), 7);
	ASSERT_EQ(whole.exit_code, 0);
	const fs::path dir = ScratchDir("replay");
	const fs::path log = dir / "strace";
	const int code = TracedRun("run " + Quoted(log.string()) + " " + Quoted(LESSONS_REPLAY) + " addition --seed 7 --keys " +
	                           Quoted(whole.keys));
	ASSERT_EQ(code, 0) << "the run did not end at its exit prompt";
	const std::vector<FileCall> calls = ReadTrace(log);
	ASSERT_FALSE(calls.empty()) << "strace wrote nothing";
	for (const std::string& offence : Offences(calls, LESSONS_REPLAY, {})) {
		ADD_FAILURE() << offence;
	}
	fs::remove_all(dir);
}

#ifdef LESSONS_WINDOW_PROGRAM
// The window program on SDL's dummy drivers: start-up, the title screen and
// the end by the quit event.
TEST(NoFiles, TheWindowProgramOnDummyDriversOpensOnlyLibraries)
{
	if (const std::string tool = MissingTool({"strace", "pgrep"}); !tool.empty()) {
		GTEST_SKIP() << "needs " << tool << ", not installed";
	}
	const fs::path dir = ScratchDir("dummy");
	const fs::path log = dir / "strace";
	const int code = TracedRun("dummy " + Quoted(log.string()) + " " + Quoted(LESSONS_WINDOW_PROGRAM));
	ASSERT_EQ(code, 255) << "the program did not end by the quit event";
	const std::vector<FileCall> calls = ReadTrace(log);
	ASSERT_FALSE(calls.empty()) << "strace wrote nothing";
	for (const std::string& offence : Offences(calls, LESSONS_WINDOW_PROGRAM, SdlFiles())) {
		ADD_FAILURE() << offence;
	}
	fs::remove_all(dir);
}

// The window program in a real window: every lesson page, the intro page's
// pauses and a few answers with their sounds, then the window closes. The
// run has no session bus address: libdbus (which SDL_InitSubSystem(
// SDL_INIT_VIDEO) opens) would then fork and try dbus-launch --autolaunch,
// which the check reports as starting a program, unless the window backend
// keeps it from doing so.
TEST(NoFilesInAWindow, OpensOnlyLibrariesAndWhatX11AndSdlRead)
{
	if (const std::string tool = MissingTool({"strace", "pgrep", "Xvfb", "xdotool"}); !tool.empty()) {
		GTEST_SKIP() << "needs " << tool << ", not installed";
	}
	const CompleteRun whole = RunToTheEnd(AdditionIndex(), 7);
	ASSERT_EQ(whole.exit_code, 0);
	const LessonProgram& addition = *FindProgram("addition");
	const fs::path dir = ScratchDir("window");
	const fs::path log = dir / "strace";
	const int code = TracedRun("window " + Quoted(log.string()) + " " + Quoted(LESSONS_WINDOW_PROGRAM) + " " +
	                           Quoted(ExactTitlePattern(WindowTitle(addition))) + " " + std::to_string(whole.enters_to_game) +
	                           " '1 2'");
	ASSERT_NE(code, 125) << "the X server did not start";
	ASSERT_EQ(code, 255) << "the program did not end by the quit event";
	const std::vector<FileCall> calls = ReadTrace(log);
	ASSERT_FALSE(calls.empty()) << "strace wrote nothing";
	bool read_time_zone = false;
	for (const FileCall& c : calls) {
		read_time_zone = read_time_zone || c.path == "/etc/localtime" || c.path.starts_with("/usr/share/zoneinfo/");
	}
	EXPECT_TRUE(read_time_zone) << "the run never read the clock: it did not reach the intro page's pauses";
	for (const std::string& offence : Offences(calls, LESSONS_WINDOW_PROGRAM, WindowFiles())) {
		ADD_FAILURE() << offence;
	}
	fs::remove_all(dir);
}
#endif

}  // namespace
