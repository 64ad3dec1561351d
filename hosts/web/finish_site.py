"""Finishes the web edition's site once its pages are built:
  - service-worker.js, from the template, with the site's files and a
    version that is the hash of them all (a new build, a new version);
  - content-security-policy.txt, the policy the pages need, with the
    hashes of this build's inline scripts and styles.

    finish_site.py TEMPLATE SITE"""
import base64
import hashlib
import json
import os
import re
import sys

# Files the worker does not keep: itself and the policy (not for the browser).
NOT_KEPT = {"service-worker.js", "content-security-policy.txt"}


# The site's files (relative paths, '/'-separated), in a stable order.
def site_files(site):
    out = []
    for root, _, names in os.walk(site):
        for name in names:
            rel = os.path.relpath(os.path.join(root, name), site).replace(os.sep, "/")
            if rel not in NOT_KEPT:
                out.append(rel)
    return sorted(out)


# Writes the service worker: the template with the files and the version.
def write_worker(template, site, files):
    digest = hashlib.sha256()
    for f in files:
        with open(os.path.join(site, f), "rb") as fh:
            digest.update(f.encode() + b"\0" + fh.read())
    with open(template) as fh:
        text = fh.read()
    text = text.replace("@VERSION@", "tallywick-" + digest.hexdigest()[:16])
    text = text.replace("@FILES@", json.dumps(["./"] + files))
    with open(os.path.join(site, "service-worker.js"), "w") as fh:
        fh.write(text)


# The CSP source of each inline <script> and <style> body in the pages.
def inline_hashes(site, files, tag):
    hashes = []
    for f in files:
        if not f.endswith(".html"):
            continue
        with open(os.path.join(site, f), encoding="utf-8") as fh:
            page = fh.read()
        for body in re.findall(r"<%s>(.*?)</%s>" % (tag, tag), page, re.S):
            h = "'sha256-%s'" % base64.b64encode(hashlib.sha256(body.encode("utf-8")).digest()).decode()
            if h not in hashes:
                hashes.append(h)
    return hashes


# Writes the policy the pages need, one directive a line, and the header.
def write_policy(site, files):
    directives = [
        "default-src 'none'",
        "script-src 'self' 'wasm-unsafe-eval' " + " ".join(inline_hashes(site, files, "script")),
        "style-src " + " ".join(inline_hashes(site, files, "style")),
        "img-src 'self' data:",
        "manifest-src 'self'",
        "worker-src 'self'",
        "connect-src 'self'",
    ]
    with open(os.path.join(site, "content-security-policy.txt"), "w") as fh:
        fh.write("# The Content-Security-Policy the pages of this build need (the hashes\n"
                 "# change with every build). As one HTTP header:\n")
        fh.write("Content-Security-Policy: " + "; ".join(directives) + "\n")


# Writes both files into SITE.
def main():
    template, site = sys.argv[1], sys.argv[2]
    files = site_files(site)
    write_worker(template, site, files)
    write_policy(site, files)


main()
