#!/usr/bin/env bash
# Writes the list of open-source components the about dialog shows, at build time from what this
# machine has installed: the Debian packages of the linked libraries (named in a list that
# tools/komponenten writes) and the font packages of tools/pakete, each with its installed version
# and the licence of its copyright file, and every npm package of a package-lock.json that is installed
# in its node_modules (npm installs packages for other systems where the lock file marks them
# optional, and which it installs depends on its version). One line each: name, blank, version,
# tab, licence; sorted.
# Usage: bausteine.sh AUSGABE BIBLIOTHEKSPAKETE PAKETLISTEN-ORDNER ORDNER-MIT-PACKAGE-LOCK…
set -euo pipefail
ziel=$1 namen=$2 pakete=$3
shift 3

# The licence of the "Files: *" paragraph of a machine-readable copyright file, else every
# licence it names, joined.
debian_lizenz() {
  local datei="/usr/share/doc/$1/copyright"
  [ -r "$datei" ] || { echo "siehe Debian-Paket $1"; return; }
  local lizenz
  lizenz=$(awk '/^Files:[ \t]*\*[ \t]*$/ {f=1; next} f && /^License:/ {sub(/^License:[ \t]*/, ""); print; exit} /^$/ {f=0}' "$datei")
  if [ -z "$lizenz" ]; then
    lizenz=$(grep -E '^License:' "$datei" | sed -E 's/^License:[ \t]*//' | sort -u | paste -sd ',' - | sed 's/,/ AND /g')
  fi
  echo "${lizenz:-siehe /usr/share/doc/$1/copyright}"
}

{
  { cat "$namen"; grep -h '^fonts-' "$pakete"/*.txt; } | sort -u | while read -r paket; do
    [ -n "$paket" ] || continue
    version=$(dpkg-query -W -f='${Version}' "$paket" 2>/dev/null || true)
    [ -n "$version" ] || continue
    printf '%s %s\t%s\n' "$paket" "$version" "$(debian_lizenz "$paket")"
  done
  for ordner in "$@"; do
    node -e '
      const fs = require("fs"), path = require("path");
      const ordner = process.argv[1];
      const lock = JSON.parse(fs.readFileSync(path.join(ordner, "package-lock.json"), "utf8"));
      for (const [pfad, p] of Object.entries(lock.packages)) {
        if (!pfad || p.dev || !fs.existsSync(path.join(ordner, pfad))) continue;
        const name = pfad.slice(pfad.lastIndexOf("node_modules/") + "node_modules/".length);
        console.log(`${name} ${p.version}\t${p.license ?? "siehe Paket"}`);
      }' "$ordner"
  done
} | LC_ALL=C sort -u >"$ziel.neu"
mv "$ziel.neu" "$ziel"
