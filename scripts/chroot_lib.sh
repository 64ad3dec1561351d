# Sourced by the scripts that work in a Debian 12 chroot of their own
# (fresh_machine.sh, debian_check.sh, build-cross.sh): the checks for root
# and tools, the package archive this machine's apt uses, the minbase
# debootstrap, the mounts a chroot needs, and, on exit, the end of what
# still runs in it and of its mounts. Each function takes the chroot's
# folder (ROOT) where it needs one; what chroot_mount mounted is listed in
# chroot_mounts, for chroot_cleanup.
chroot_mounts=()

# chroot_needs TOOL...: ends the script unless it runs as root and every
# tool is on the PATH.
chroot_needs() {
	local tool
	[ "$(id -u)" = 0 ] || { echo "$(basename "$0") needs root (debootstrap, chroot, mount)" >&2; exit 1; }
	for tool in "$@"; do
		command -v "$tool" >/dev/null || { echo "$tool is not installed" >&2; exit 1; }
	done
}

# Prints the archive apt uses here: the first URI of the deb822 sources,
# else of a one-line sources.list; fails when there is none.
chroot_archive() {
	local mirror=
	if [ -f /etc/apt/sources.list.d/debian.sources ]; then
		mirror=$(sed -n 's/^URIs: *\([^ ]*\).*/\1/p' /etc/apt/sources.list.d/debian.sources | head -n 1)
	fi
	if [ -z "$mirror" ] && [ -f /etc/apt/sources.list ]; then
		mirror=$(awk '$1 == "deb" && $2 !~ /^\[/ {print $2; exit} $1 == "deb" {print $3; exit}' /etc/apt/sources.list)
	fi
	[ -n "$mirror" ] || { echo "no Debian archive found in this machine's apt sources" >&2; return 1; }
	echo "$mirror"
}

# chroot_debootstrap ROOT MIRROR LOG: a minimal Debian 12 into ROOT, its
# output in LOG (whose end is shown if it fails, and the script ends).
chroot_debootstrap() {
	debootstrap --variant=minbase bookworm "$1" "$2" >"$3" 2>&1 || { tail -n 30 "$3" >&2; exit 1; }
}

# chroot_mount ROOT FS...: mounts each of proc, sys, dev/shm (a tmpfs that
# every user may write, as on a machine of its own) and any other folder of
# this machine's /dev (bound) into ROOT, in that order.
chroot_mount() {
	local root=$1 fs
	shift
	for fs in "$@"; do
		mkdir -p "$root/$fs"
		case $fs in
		proc) mount -t proc proc "$root/proc" ;;
		sys) mount -t sysfs sysfs "$root/sys" ;;
		dev/shm) mount -t tmpfs -o mode=1777,nosuid,nodev shm "$root/dev/shm" ;;
		*) mount --bind "/$fs" "$root/$fs" ;;
		esac
		chroot_mounts+=("$root/$fs")
	done
}

# chroot_run ROOT [NAME=VALUE...] COMMAND...: runs a command inside the
# chroot as root, with a clean environment and the given variables.
chroot_run() {
	local root=$1
	shift
	chroot "$root" /usr/bin/env -i HOME=/root TERM=dumb LANG=C.UTF-8 \
		PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin "$@"
}

# chroot_cleanup ROOT [WORK]: ends every process still running inside the
# chroot (by process id), then unmounts what chroot_mount mounted, last
# first; given WORK, also removes that folder, unless KEEP=1.
chroot_cleanup() {
	local root=$1 work=${2:-} process i
	for process in /proc/[0-9]*; do
		if [ "$(readlink "$process/root" 2>/dev/null)" = "$root" ]; then
			kill -KILL "${process#/proc/}" 2>/dev/null || true
		fi
	done
	sleep 1
	for ((i = ${#chroot_mounts[@]} - 1; i >= 0; i--)); do
		umount -l "${chroot_mounts[$i]}" 2>/dev/null || true
	done
	[ -n "$work" ] || return 0
	if [ "${KEEP:-0}" != 1 ]; then
		rm -rf --one-file-system "$work"
	else
		echo "The chroot is kept in $root"
	fi
}
