#!/usr/bin/env bash
# Runs the README's two commands on a fresh, minimal Debian 12: a new
# `debootstrap --variant=minbase bookworm` chroot, with the committed tree
# of this repository cloned into it. First `bash scripts/run.sh counting`,
# with SDL's dummy video and audio drivers (no display): it must build and
# start the lesson, which must still be running after a few seconds and
# end with 255 on SIGTERM. Then `bash scripts/test.sh`, as CI runs it
# (CI=true, no standard input). Prints how long each took and what each
# installed. Needs root and debootstrap; takes the package archive from
# this machine's apt sources. Not run by the tests (it downloads and
# installs over a gigabyte).
# With --tarball the chroot gets the release's source tarball instead of a
# clone (scripts/source-tarball.sh: the committed tree without its
# history), as a distribution or a school would take it.
#   scripts/fresh_machine.sh [--tarball] [WORK_DIR]   (default: a new folder
#                                          in /tmp; KEEP=1 keeps it afterwards)
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
from_tarball=0
if [ "${1:-}" = --tarball ]; then
	from_tarball=1
	shift
fi
source "$repo/scripts/chroot_lib.sh"
chroot_needs debootstrap
mirror=$(chroot_archive)

work=${1:-$(mktemp -d /tmp/fresh-machine.XXXXXX)}
root=$work/root
mkdir -p "$work"
log=$work/log
trap 'chroot_cleanup "$root" "$work"' EXIT

# The npm registry as this machine reaches it: where the machine gives
# node a certificate authority of its own (NODE_EXTRA_CA_CERTS), the
# chroot gets a copy (after debootstrap), as it gets the apt archive.
node_ca=()
if [ -n "${NODE_EXTRA_CA_CERTS:-}" ] && [ -f "$NODE_EXTRA_CA_CERTS" ]; then
	node_ca=(NODE_EXTRA_CA_CERTS=/etc/ssl/node-extra-ca.pem)
fi

# Runs a command inside the chroot as root, with a clean environment.
in_chroot() {
	chroot_run "$root" "${node_ca[@]}" "$@"
}

# Prints the number of packages installed in the chroot and their size.
installed() {
	in_chroot dpkg-query -W -f='${db:Status-Abbrev} ${Installed-Size}\n' |
		awk '$1 == "ii" {n++; kib += $2} END {printf "%d packages, %.0f MiB", n, kib / 1024}'
}

echo "== debootstrap --variant=minbase bookworm from $mirror into $root"
start=$SECONDS
chroot_debootstrap "$root" "$mirror" "$log.debootstrap"
# /dev/shm of its own: the browser's shared memory, when the tests run as
# nobody.
chroot_mount "$root" proc sys dev dev/pts dev/shm
if [ "${#node_ca[@]}" -gt 0 ]; then
	mkdir -p "$root/etc/ssl"
	cp "$NODE_EXTRA_CA_CERTS" "$root/etc/ssl/node-extra-ca.pem"
fi
echo "   $((SECONDS - start)) s; $(installed)"

# The committed tree: the source tarball unpacked, or a clone (whose
# package checks build from its history).
if [ "$from_tarball" = 1 ]; then
	tarball=$(bash "$repo/scripts/source-tarball.sh" "$work")
	mkdir -p "$root/root/tallywick"
	tar -xzf "$tarball" -C "$root/root/tallywick" --strip-components=1
	echo "== $(basename "$tarball") ($(stat -c %s "$tarball") bytes) of $(git -C "$repo" log -1 --format='%h %s')"
else
	git clone --quiet --no-hardlinks "$repo" "$root/root/tallywick"
	echo "== $(git -C "$root/root/tallywick" log -1 --format='%h %s')"
fi

echo "== bash scripts/run.sh counting"
start=$SECONDS
# Each step execs the next (subshell, chroot, env, bash, run.sh, which
# execs the lesson), so this process becomes `counting`.
(exec chroot "$root" /usr/bin/env -i HOME=/root TERM=dumb LANG=C.UTF-8 \
	PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
	SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
	bash -c 'cd /root/tallywick && exec bash scripts/run.sh counting') </dev/null >"$log.run" 2>&1 &
run_pid=$!
until [ "$(cat "/proc/$run_pid/comm" 2>/dev/null)" = counting ]; do
	if ! kill -0 "$run_pid" 2>/dev/null; then
		status=0
		wait "$run_pid" || status=$?
		tail -n 40 "$log.run" >&2
		echo "FAIL: run.sh ended with $status before the lesson started" >&2
		exit 1
	fi
	sleep 0.2
done
took=$((SECONDS - start))
sleep 5
kill -0 "$run_pid" 2>/dev/null || { tail -n 20 "$log.run" >&2; echo "FAIL: the lesson did not keep running" >&2; exit 1; }
kill -TERM "$run_pid"
status=0
wait "$run_pid" || status=$?
[ "$status" = 255 ] || { tail -n 20 "$log.run" >&2; echo "FAIL: the lesson ended with $status on SIGTERM, expected 255" >&2; exit 1; }
echo "   the lesson started after $took s (set-up and build), ran 5 s, ended with 255 on SIGTERM"
echo "   $(installed)"

echo "== bash scripts/test.sh"
start=$SECONDS
status=0
in_chroot CI=true bash -c 'cd /root/tallywick && bash scripts/test.sh' </dev/null >"$log.test" 2>&1 || status=$?
took=$((SECONDS - start))
grep -E 'tests passed|tests failed|^== |FAILED|\(Failed\)|\(Timeout\)' "$log.test" | tail -n 30 || true
if [ "$status" != 0 ]; then
	tail -n 60 "$log.test" >&2
	echo "FAIL: test.sh ended with $status after $took s" >&2
	KEEP=1
	exit 1
fi
echo "   test.sh passed in $took s"
echo "   $(installed)"
deb=$(ls "$root"/root/tallywick/build/tests/system/e2e/package/tallywick-lessons_*.deb 2>/dev/null | head -n 1)
if [ -n "$deb" ]; then
	echo "   package $(basename "$deb"): $(stat -c %s "$deb") bytes, Installed-Size $(dpkg-deb -f "$deb" Installed-Size) KiB"
fi
