# Sourced by the test scripts: `needs TOOL...` ends the test as skipped
# (exit 77, CTest's SKIP_RETURN_CODE) unless every tool is on the PATH,
# saying which are missing. A Python module is named python3:MODULE, and
# looked for in Debian's python3, which the tests run.
needs() {
	local missing=() tool
	for tool in "$@"; do
		case $tool in
		python3:*) /usr/bin/python3 -c "import ${tool#python3:}" 2>/dev/null || missing+=("$tool") ;;
		*) command -v "$tool" >/dev/null 2>&1 || missing+=("$tool") ;;
		esac
	done
	if [ "${#missing[@]}" -gt 0 ]; then
		echo "SKIP: needs ${missing[*]}, not installed"
		exit 77
	fi
}
