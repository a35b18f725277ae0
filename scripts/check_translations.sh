#!/usr/bin/env bash
# The translation catalogues against the texts the code and the views translate.
#
#   scripts/check_translations.sh [LUPDATE]           checks, changes nothing
#   scripts/check_translations.sh --update [LUPDATE]  brings translations/*.ts up to date
#
# The check runs lupdate on copies of the catalogues and fails when a copy comes out different
# from the committed file (a text was added, changed or dropped without the catalogues following)
# or when one of the translated catalogues (all but English, whose entries only reword a source
# where the display text differs) lacks a finished, non-empty translation. The English catalogue
# leaves a text unfinished and empty to show it as written; an unfinished entry with a text is a
# fault in every catalogue. A translation in the Japanese catalogue without a kana or a kanji, or
# in the Chinese one without a Han character, is another language slipped in, unless it only keeps
# words of its source (a name, a unit, "OK").
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
update=0
if [ "${1:-}" = "--update" ]; then
  update=1
  shift
fi
lupdate=${1:-}
if [ -z "$lupdate" ]; then
  lupdate=$(command -v lupdate || true)
  [ -x /usr/lib/qt5/bin/lupdate ] && lupdate=/usr/lib/qt5/bin/lupdate
fi
if [ -z "$lupdate" ]; then
  echo "check_translations: lupdate not found (Debian package qttools5-dev-tools)" >&2
  exit 2
fi

# The one place that says how the catalogues are written. No guessing: lupdate's heuristics
# would fill a new entry with another entry's translation, marked unfinished, and leave it to look
# like work done.
run_lupdate() {
  (cd "$root" && "$lupdate" -silent -locations none -no-ui-lines -no-obsolete -disable-heuristic sametext \
    -disable-heuristic similartext -disable-heuristic number -I . ui views app -ts "$@")
}

if [ "$update" -eq 1 ]; then
  run_lupdate "$root"/translations/qor3_*.ts
  exit 0
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$root"/translations/qor3_*.ts "$work"/
run_lupdate "$work"/qor3_*.ts
failed=0
for ts in "$root"/translations/qor3_*.ts; do
  name=$(basename "$ts")
  if ! cmp -s "$ts" "$work/$name"; then
    echo "check_translations: translations/$name is not what lupdate writes from the sources:"
    diff -u "$ts" "$work/$name" | head -40 || true
    failed=1
  fi
done
python3 - "$work" <<'EOF' || failed=1
import glob, os, re, sys
import xml.etree.ElementTree as ET

# The script each catalogue's translations must be written in (jv is this project's code for
# Japanese: kana or kanji; Chinese: Han characters).
script = {
    "qor3_jv.ts": re.compile("[\u3040-\u30ff\u31f0-\u31ff\u3400-\u4dbf\u4e00-\u9fff\uf900-\ufaff\uff66-\uff9f]"),
    "qor3_zh.ts": re.compile("[\u3400-\u4dbf\u4e00-\u9fff\uf900-\ufaff]"),
}
word = re.compile(r"[^\W\d_]+")

missing = 0
for path in sorted(glob.glob(os.path.join(sys.argv[1], "qor3_*.ts"))):
    name = os.path.basename(path)
    for context in ET.parse(path).getroot().iter("context"):
        for message in context.iter("message"):
            translation = message.find("translation")
            if translation is None:
                kind, text = "absent", ""
            else:
                kind, text = translation.get("type"), "".join(translation.itertext())
            if kind == "unfinished" and text.strip():
                # Half done, or a guess: not compiled, and easily taken for finished.
                source = "".join(message.find("source").itertext())[:120]
                print(f"check_translations: {name}: an unfinished translation in {context.findtext('name')}: {source}")
                missing += 1
                continue
            if name == "qor3_en.ts":
                continue
            if kind in ("unfinished", "absent") or not text.strip():
                source = "".join(message.find("source").itertext()).replace("\r", "\\r").replace("\n", "\\n")
                print(f"check_translations: {name}: no translation in {context.findtext('name')}: {source[:120]}")
                missing += 1
                continue
            source = "".join(message.find("source").itertext())
            if name in script and word.search(source) and not script[name].search(text) \
                    and not set(word.findall(text)) <= set(word.findall(source)):
                shown = source.replace("\r", "\\r").replace("\n", "\\n")[:120]
                print(f"check_translations: {name}: a translation in another language in {context.findtext('name')}: {shown}: {text[:60]!r}")
                missing += 1
sys.exit(1 if missing else 0)
EOF
if [ "$failed" -ne 0 ]; then
  echo "check_translations: FAIL (cmake --build <build> --target qor_lupdate, then translate what is new)"
  exit 1
fi
echo "check_translations: PASS"
