#!/usr/bin/env bash
# Brings Bullet's source for the browser build, which has no system library to link, from
# Debian's source package. The machine's own apt sources are read, never changed: the deb-src
# list, apt's package lists and its cache live in the folder given, beside the source.
set -euo pipefail
cache="$1"
if [ -f "$cache/bullet/src/btBulletDynamicsAll.cpp" ]; then
    exit 0
fi
mkdir -p "$cache/apt/lists/partial" "$cache/apt/archives/partial" "$cache/apt/parts"
sources="$cache/apt/parts/debian.sources"
: >"$sources"
# The same mirrors and suites as the machine's binary packages, asked for their sources.
for file in /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] && sed -E 's/^Types:.*/Types: deb-src/' "$file" >>"$sources" && echo >>"$sources"
done
list="$cache/apt/sources.list"
: >"$list"
for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$file" ] && sed -nE 's/^deb(\s+\[[^]]*\])?\s+/deb-src\1 /p' "$file" >>"$list"
done
options=(-o "Dir::Etc::SourceList=$list" -o "Dir::Etc::SourceParts=$cache/apt/parts"
    -o "Dir::State=$cache/apt" -o "Dir::State::Lists=$cache/apt/lists"
    -o "Dir::Cache=$cache/apt" -o "Dir::State::status=/var/lib/dpkg/status"
    -o "Debug::NoLocking=1" -o "APT::Sandbox::User=$(id -un)")
apt-get "${options[@]}" update -qq
rm -rf "$cache/source"
mkdir -p "$cache/source"
(cd "$cache/source" && apt-get "${options[@]}" source -qq bullet)
folder=$(find "$cache/source" -maxdepth 1 -mindepth 1 -type d -name 'bullet-*' | head -n 1)
[ -n "$folder" ] || { echo "fetch-bullet: no bullet source came" >&2; exit 1; }
rm -rf "$cache/bullet"
mv "$folder" "$cache/bullet"
rm -rf "$cache/source"
