#!/usr/bin/env bash
# Command-line tests: run the real executable and check what it prints and returns.
set -u
# The texts follow the environment's language; the tests choose it.
export LANG=C.UTF-8
unset LC_ALL LC_MESSAGES
bin=$1
fixtures=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. "$(dirname "$0")/../support/checks.sh"

# A movie of one red frame: header (version $1), SetBkgColor, ShowFrame, End.
movie() {
  printf 'FWS\x'"$1"'\x1e\x00\x00\x00\x78\x00\x05\x5f\x00\x00\x0f\xa0\x00\x00\x0c\x01\x00\x43\x02\xff\x00\x00\x40\x00\x00\x00'
}
movie 05 >"$work/v5.swf"
movie 06 >"$work/v6.swf"
movie 0a >"$work/v10.swf"

check "version" 0 '^Linkforge 2\.0$' "$bin" --version
check "help lists the subcommands" 0 '^  save ' "$bin" --help
check "unknown option is a usage error" 2 'not expected|Run with --help' "$bin" --bogus
check "a missing argument is a usage error" 2 'FILE is required' "$bin" info

check "info" 0 'Version: +5' "$bin" info "$work/v5.swf"
check "info counts tags by name" 0 'SetBkgColor 1' "$bin" info "$work/v5.swf"
check "info --json" 0 '"frameCount":1,' "$bin" info --json "$work/v5.swf"
check "a missing file names it" 1 "^linkforge: file not found: $work/none.swf$" "$bin" info "$work/none.swf"
check "a movie of version 6 opens without a question" 0 'Version: +6' "$bin" info "$work/v6.swf"
check "a movie of version 10 opens without a question" 0 'Version: +10' "$bin" info "$work/v10.swf"
movie 06 | sed 's/^FWS/FWX/' >"$work/signature.swf"
check "a question nobody can answer is No" 1 'signature.*\(answered no: stopped\)' "$bin" info "$work/signature.swf"
check "--answer yes reads on" 0 'Version: +6' "$bin" info --answer yes "$work/signature.swf"
check "--answer takes known words only" 2 'answer' "$bin" info --answer maybe "$work/v5.swf"

check "save" 0 '' "$bin" save "$work/v5.swf" -o "$work/out.swf"
expect "save writes the same bytes back" cmp -s "$work/v5.swf" "$work/out.swf"
check "zlib below version 6 is refused" 1 'zlib compression needs SWF version 6' \
  "$bin" save "$work/v5.swf" -o "$work/z.swf" --compress zlib
expect "a refused save writes nothing" test ! -e "$work/z.swf"
check "save --compress zlib" 0 '' "$bin" save --answer yes "$work/v6.swf" -o "$work/z6.swf" --compress zlib
check "a compressed movie reads back" 0 'Signature: +CWS' "$bin" info --answer yes "$work/z6.swf"
check "the compression is kept" 0 '' "$bin" save --answer yes "$work/z6.swf" -o "$work/z6b.swf"
expect "kept compression gives the same file" cmp -s "$work/z6.swf" "$work/z6b.swf"
check "lzma below version 13 is refused" 1 'lzma compression needs SWF version 13' \
  "$bin" save --answer yes "$work/v6.swf" -o "$work/l.swf" --compress lzma
check "a save that cannot be written names the target" 1 "$work/no/dir.swf" \
  "$bin" save "$work/v5.swf" -o "$work/no/dir.swf"

# --- URL actions ------------------------------------------------------------------------------
"$fixtures" "$work"
sample=$work/sample.swf

check "urls lists every place" 0 '^9	MovieClip 4, Frame 2	loadVariablesNum \("data.txt", 1\);$' "$bin" urls "$sample"
check "urls: a frame" 0 '^1	Frame 1	getURL \("http://example.com/", "_blank"\);$' "$bin" urls "$sample"
check "urls: a clip action" 0 '^5	Frame 1, ClipAction for Symbol 4, on load	fscommand \("quit"\);$' "$bin" urls "$sample"
check "urls: a button" 0 '^6	Button 2, on Release	getURL' "$bin" urls "$sample"
check "urls: a condition" 0 '^8	Button 3, on keyPress "<Up>"	getURL' "$bin" urls "$sample"
check "urls: the method row" 0 '^  7.3	method	Send using POST$' "$bin" urls "$sample"
check "urls: the method row in Chinese" 0 '^  7.3	method	发送使用 POST$' "$bin" --lang zh urls "$sample"
check "--lang after the subcommand" 0 '^  7.3	method	发送使用 POST$' "$bin" urls "$sample" --lang zh
check "LANG chooses the language" 0 '^1	主时间轴$' env LANG=zh_CN.UTF-8 "$bin" timelines "$sample"
check "urls: GBK strings are decoded" 0 'http://例子.example.com/' "$bin" urls --encoding GBK "$sample"
check "urls: the code page follows the language" 0 'http://例子.example.com/' "$bin" urls --lang zh "$sample"
check "urls: another code page" 0 'http://\\xC0\\xFD' "$bin" urls --encoding ASCII "$sample"
check "urls --json" 0 '"arg":"target"' "$bin" urls --json "$sample"
check "urls --json: the method is a fixed word, whatever the language" 0 '"text":"Send using POST","method":"post"' "$bin" --lang zh urls --json "$sample"
check "urls --match" 0 '^7	Button 3, on release	getURL' "$bin" urls "$sample" --match 'post\.example'
expect "urls --match keeps only what it finds" test "$("$bin" urls "$sample" --match 'post\.example' | grep -c '^[0-9]')" -eq 1
check "help of a subcommand" 0 'N.K=TEXT' "$bin" help edit

check "edit" 0 '' "$bin" edit "$sample" -o "$work/edited.swf" --set 1.1=http://new.example.org/ --method 7=get --disable 9
check "an edit is saved" 0 'getURL \("http://new.example.org/", "_blank"\);' "$bin" urls "$work/edited.swf"
check "a method change is saved" 0 '^  7.3	method	Send using GET$' "$bin" urls "$work/edited.swf"
expect "a disabled action is gone" test "$("$bin" urls "$work/edited.swf" | grep -c loadVariablesNum)" -eq 0
pops=$("$bin" disasm "$work/edited.swf" | awk '/^== MovieClip/ {m = 1; next} /^==/ {m = 0} m && /ActID_Pop/ {c++} END {print c + 0}')
expect "the disabled call left two pops in its script" test "$pops" -eq 2
check "a number that does not exist" 2 'no such action' "$bin" edit "$sample" -o "$work/x.swf" --disable 99
check "a datum that does not exist" 2 'has no datum 9' "$bin" edit "$sample" -o "$work/x.swf" --set 1.9=a
check "the method is not set as text" 2 'use --method' "$bin" edit "$sample" -o "$work/x.swf" --set 2.3=post
check "no method to change" 2 'has no send method' "$bin" edit "$sample" -o "$work/x.swf" --method 1=get
check "edited and disabled" 2 'also edited' "$bin" edit "$sample" -o "$work/x.swf" --set 1.1=a --disable 1
check "a text the code page cannot hold" 1 "cannot be written in the movie's encoding GBK" \
  "$bin" edit --encoding GBK "$sample" -o "$work/x.swf" --set 1.1=$'http://\xF0\x9F\x98\x80/'
expect "nothing was written" test ! -e "$work/x.swf"
check "a missing file" 1 "file not found: $work/none.swf" "$bin" edit "$work/none.swf" -o "$work/x.swf" --disable 1
check "a damaged movie" 1 "damaged.swf" "$bin" edit "$work/damaged.swf" -o "$work/x.swf" --disable 1
expect "no partial file" test ! -e "$work/x.swf"

check "replace" 0 'http://example.com/ -> http://example.org/' "$bin" replace "$sample" --from example.com --to example.org -o "$work/replaced.swf"
check "replace changed the file" 0 'getURL \("http://example.org/", "_blank"\)' "$bin" urls "$work/replaced.swf"
check "replace --regex with groups" 0 '"new":"https://button.example.com/"' \
  "$bin" replace "$sample" --regex --from '^http://(button)' --to 'https://$1' -o "$work/r2.swf" --json
cp "$sample" "$work/inplace.swf"
check "replace --dry-run" 0 'example.net' "$bin" replace "$work/inplace.swf" --from example.com --to example.net --in-place --dry-run
expect "a dry run writes nothing" cmp -s "$sample" "$work/inplace.swf"
check "replace --in-place" 0 'example.net' "$bin" replace "$work/inplace.swf" --from example.com --to example.net --in-place
expect "the backup is the original" cmp -s "$sample" "$work/inplace.swf.orig"
check "the file was replaced" 0 'example.net' "$bin" urls "$work/inplace.swf"
check "replace needs -o, --in-place or --dry-run" 2 'give -o, --in-place or --dry-run' "$bin" replace "$sample" --from a --to b
check "replace takes -o or --in-place, not both" 2 'either -o or --in-place' "$bin" replace "$sample" --from a --to b -o x --in-place
check "replace with nothing to replace says so" 0 'sample.swf	0 matches' \
  "$bin" replace "$sample" --from nowhere.example --to x -o "$work/same.swf"
check "replace --json with nothing to replace" 0 '"matches":0,"unchanged":true' \
  "$bin" replace "$sample" --from nowhere.example --to x -o "$work/same.swf" --json
check "strings" 0 '^[0-9]+	Frame 1	push	vars.txt	url action$' "$bin" strings "$sample"
check "strings --urls --match" 0 '"text":"http://button.example.com/"' \
  "$bin" strings "$sample" --urls --match button --json
check "strings --match that is no expression" 2 'not a regular expression' "$bin" strings "$sample" --match '('
check "replace --strings" 0 'data.txt -> data.php' \
  "$bin" replace "$sample" --strings --from data.txt --to data.php -o "$work/strings.swf"
check "the string was replaced" 0 'loadVariablesNum \("data.php", 1\)' "$bin" urls "$work/strings.swf"

# Every --in-place run keeps a backup of its own, so the first one, the true original, survives;
# the permissions stay, and a link stays a link.
cp "$sample" "$work/runs.swf"
chmod 640 "$work/runs.swf"
for n in 1 2 3; do
  cp "$work/runs.swf" "$work/before$n"
  check "replace --in-place, run $n" 0 "example.$n" "$bin" replace "$work/runs.swf" --regex --from 'example\.[a-z0-9]+' --to "example.$n" --in-place
done
expect "the first backup is the original" cmp -s "$sample" "$work/runs.swf.orig"
expect "the second run kept its own backup" cmp -s "$work/before2" "$work/runs.swf.orig.1"
expect "the third run kept its own backup" cmp -s "$work/before3" "$work/runs.swf.orig.2"
check "a taken backup name is reported" 0 "runs.swf.orig exists; the file before this run is kept as $work/runs.swf.orig.3" \
  "$bin" replace "$work/runs.swf" --from example.3 --to example.4 --in-place
expect "the permissions stay" test "$(stat -c %a "$work/runs.swf")" = 640
ln -s runs.swf "$work/link.swf"
check "replace --in-place through a link" 0 'example.5' "$bin" replace "$work/link.swf" --from example.4 --to example.5 --in-place
expect "the link stays a link" test -L "$work/link.swf"
check "its target was replaced" 0 'example.5' "$bin" urls "$work/runs.swf"

# A save replaces only a regular file: a pipe, a folder or a link to one stays as it was, and
# the message names the file and the reason.
mkfifo "$work/pipe.swf"
mkdir "$work/folder.swf"
ln -s pipe.swf "$work/to-pipe.swf"
for command in "save --answer yes" "edit --disable 1" "replace --from example.com --to example.net"; do
  for target in pipe.swf:'Not a regular file' folder.swf:'Is a directory' to-pipe.swf:'Not a regular file' \
    no/dir.swf:'No such file or directory'; do
    name=${target%%:*} reason=${target#*:}
    [ "${command%% *}" = replace ] && [ "$name" = folder.swf ] && continue  # -o DIR writes into it
    # shellcheck disable=SC2086
    check "${command%% *} to $name" 1 "$work/$name: $reason" "$bin" ${command%% *} "$sample" -o "$work/$name" ${command#* }
  done
done
expect "the pipe stays a pipe" test -p "$work/pipe.swf"
expect "the folder stays empty" test -z "$(ls -A "$work/folder.swf")"
expect "the link stays a link" test -L "$work/to-pipe.swf"
expect "no temporary file is left" test -z "$(find "$work" -name '.linkforge*' -o -name '*.linkforge-new')"
check "a pipe is not read" 1 "pipe.swf: .*Not a regular file" "$bin" info "$work/pipe.swf"

mkdir -p "$work/collection/sub"
cp "$sample" "$work/collection/a.swf"
cp "$work/plain.swf" "$work/collection/sub/b.SWF"
printf 'not a movie' > "$work/collection/sub/c.swf"
check "scan lists the actions of every file" 1 "a.swf	9	MovieClip 4, Frame 2" "$bin" scan "$work/collection"
check "scan names files it cannot read" 1 'c.swf	error: not a SWF movie' "$bin" scan "$work/collection"
check "a file of another kind is refused" 1 'c.swf: not a SWF movie' "$bin" info --answer yes "$work/collection/sub/c.swf"
head -c 12 "$sample" >"$work/cut.swf"
check "a truncated header says where" 1 'the file is cut short or damaged at byte 12' "$bin" info "$work/cut.swf"
check "scan --json" 0 '"urls":\["http://example.com/","_blank"\]' "$bin" scan --json "$work/collection/a.swf"

check "scan ends with a summary" 1 '^3 files, 1 with URL actions, 1 error$' "$bin" scan "$work/collection"

# replace over folders: the layout under the folder is made again under -o, which is created.
check "replace over a folder" 1 '^3 files, 1 changed, 5 strings replaced, 1 error$' \
  "$bin" replace "$work/collection" --from example.com --to example.org -o "$work/out-tree"
check "the layout is made again" 0 'example.org' "$bin" urls "$work/out-tree/a.swf"
expect "a file without matches is not written" test ! -e "$work/out-tree/sub/b.SWF"
check "replace --dry-run needs no output" 0 '^dry run: 1 file, 1 to change, 5 strings to replace, 0 errors$' \
  "$bin" replace "$work/collection/a.swf" --from example.com --to example.org --dry-run
mkdir -p "$work/twin1" "$work/twin2"
cp "$sample" "$work/twin1/same.swf"
cp "$sample" "$work/twin2/same.swf"
check "two inputs for one output are refused" 2 'would both be written to' \
  "$bin" replace "$work/twin1" "$work/twin2" --from example.com --to example.org -o "$work/twins"
expect "nothing was written for them" test ! -e "$work/twins"
check "an input under -o is not written over" 2 'would be written over; use --in-place' \
  "$bin" replace "$work/twin1" --from example.com --to example.org -o "$work/twin1"
"$bin" replace "$sample" --from example.com --to example.org -o - >"$work/piped.swf" 2>"$work/piped.err"
check "-o - writes the movie to standard output" 0 'example.org' "$bin" urls "$work/piped.swf"
expect "-o - is never a file" test ! -e ./-
check "-o - reports on standard error" 0 'example.com/ -> http://example.org/' cat "$work/piped.err"
"$bin" save "$sample" -o - | cmp -s - "$sample"
expect "save -o - gives the movie's bytes" test "${PIPESTATUS[0]}${PIPESTATUS[1]}" = 00

# A collection in a database: read once, then only what changed; hosts; a table of rewrites.
mkdir -p "$work/db-set/sub"
cp "$sample" "$work/db-set/a.swf"
cp "$sample" "$work/db-set/sub/b.swf"
printf 'not a movie' > "$work/db-set/c.swf"
check "scan --db" 1 '^3 files: 3 read, 0 unchanged, 1 error, 0 gone; into ' "$bin" scan "$work/db-set" --db "$work/set.db" -j 2
check "scan --db again reads nothing" 1 '^3 files: 0 read, 3 unchanged, 1 error, 0 gone' "$bin" scan "$work/db-set" --db "$work/set.db"
rm "$work/db-set/c.swf"
check "a file no longer there is gone" 0 '^2 files: 0 read, 2 unchanged, 0 errors, 1 gone' "$bin" scan "$work/db-set" --db "$work/set.db"
check "hosts --db" 0 '^http://example.com	2	2$' "$bin" hosts --db "$work/set.db"
check "hosts of the movies themselves" 0 '^\(relative\)	2	6$' "$bin" hosts "$work/db-set"
check "hosts --json --match" 0 '"host":"button.example.com","scheme":"http","relative":false,"movies":2,"calls":2' \
  "$bin" hosts --db "$work/set.db" --json --match button
check "hosts takes a database or movies" 2 'either --db FILE or the movies' "$bin" hosts
check "a file that is no database is refused" 1 'sample.swf: not an SQLite database' "$bin" hosts --db "$sample"
check "workers cannot ask" 2 'cannot ask; give --answer' "$bin" scan "$work/db-set" --answer ask
printf '# old\tnew\nhttp://example.com/\thttps://archive.example.org/\nhttp://button.\thttps://buttons.\nre:^http://([a-z]+)\\.example\\.com/\thttps://$1.example.net/\n' >"$work/rules.tsv"
check "replace --rules --dry-run" 0 'a.swf	6.1	Button 2, on Release	http://button.example.com/ -> https://buttons.example.com/' \
  "$bin" replace "$work/db-set" --rules "$work/rules.tsv" --dry-run
check "the longest prefix wins, then a pattern" 0 'b.swf	8.1	.*http://key.example.com/ -> https://key.example.net/' \
  "$bin" replace "$work/db-set" --rules "$work/rules.tsv" --dry-run
expect "a dry run writes nothing" cmp -s "$sample" "$work/db-set/a.swf"
check "replace --rules --in-place --db" 0 '^2 files, 2 changed, 8 strings replaced, 0 errors$' \
  "$bin" replace "$work/db-set" --rules "$work/rules.tsv" --in-place --db "$work/set.db"
check "a second scan reads the changed movies" 0 '^2 files: 2 read, 0 unchanged' "$bin" scan "$work/db-set" --db "$work/set.db"
check "and finds the new hosts" 0 '^https://archive.example.org	2	2$' "$bin" hosts --db "$work/set.db"
printf 'http://a\tb\nhttp://a\tc\n' >"$work/bad-rules.tsv"
check "a rule given twice is refused before anything is read" 2 'bad-rules.tsv:2: the prefix http://a has a rule already, on line 1' \
  "$bin" replace "$work/db-set" --rules "$work/bad-rules.tsv" --dry-run
check "--rules or --from, not both" 2 'either --rules FILE or --from and --to' \
  "$bin" replace "$work/db-set" --rules "$work/rules.tsv" --from a --to b --dry-run

# Never a silent overwrite, and a file that was not written is reported as not written.
cp "$sample" "$work/self.swf"
check "replace -o onto its own input is refused" 2 'is the movie itself; use --in-place' \
  "$bin" replace "$work/self.swf" --from example.com --to example.org -o "$work/self.swf"
expect "the input is untouched" cmp -s "$sample" "$work/self.swf"
for form in "text:not written: " "json:\"written\":false,\"error\":"; do
  json=$([ "${form%%:*}" = json ] && echo --json)
  out=$("$bin" replace "$sample" --from example.com --to example.org -o "$work/plain.swf/x.swf" $json 2>&1)
  rc=$?
  expect "a failed write is reported as such (${form%%:*})" \
    test "$rc" -eq 1 -a -n "$(grep -F -- "${form#*:}" <<<"$out")" -a -z "$(grep -F -- '->' <<<"$out")"
done
check "a failed write is counted as such" 1 '^1 file, 0 changed, 0 strings replaced, 1 error$' \
  "$bin" replace "$sample" --from example.com --to example.org -o "$work/plain.swf/x.swf"

# Exit 3: written, but damaged data was dropped or mended on the way, as the answer allowed.
head -c 60 "$sample" >"$work/damaged.swf"
check "a damaged movie saved with yes" 3 'went on' "$bin" save --answer yes "$work/damaged.swf" -o "$work/mended.swf"
check "a damaged movie is not saved with no" 1 'stopped' "$bin" save "$work/damaged.swf" -o "$work/mended2.swf"
check "a later version saves as it is, no repair" 0 '' "$bin" save --answer yes "$work/v10.swf" -o "$work/v10b.swf"

# Each problem is said once, in plain words, the log's code on request; options are suggested.
expect "a missing file is said once" test "$("$bin" info "$work/none.swf" 2>&1 | grep -c 'file not found')" -eq 1
for case in "urls --jsn:--json" "replace --dryrun:--dry-run" "info --answr:--answer"; do
  set -- ${case%%:*}
  check "$1 $2 suggests ${case#*:}" 2 "no option $2 \(did you mean ${case#*:}\?\)" "$bin" "$1" "$2" "$sample"
done
check "help of a subcommand shows its usage and an example" 0 'Usage: linkforge edit .*|^  linkforge edit movie.swf' \
  "$bin" help edit
expect "help of a subcommand ends with an example" test "$("$bin" help scan | tail -1)" = "  linkforge scan collection/ --json > urls.jsonl"

# Messages: the log only when something went wrong, counted, each line naming the file.
printf 'FWS\x05\x1c\x00\x00\x00\x78\x00\x05\x5f\x00\x00\x0f\xa0\x00\x00\x0c\x01\x00\x43\x02\xff\x00\x00\x40\x00' >"$work/noend.swf"
check "a warning is counted and names the file" 0 "^linkforge: $work/noend.swf: 1 warning$" "$bin" info "$work/noend.swf"
check "the log's code with --verbose" 0 'End tag.*\[Movie.ImportFrom\]$' "$bin" info --verbose "$work/noend.swf"
check "no code without it" 0 'the timeline ends without its End tag; the save adds it$' "$bin" info "$work/noend.swf"
expect "a movie of a later version prints no log" test -z "$("$bin" info "$work/v10.swf" 2>&1 >/dev/null)"
check "help lists the subcommands, one line each" 0 '^  timelines +List the timelines' "$bin" help
for case in "urlz:urls" "timeline:timelines" "replce:replace" "strin:strings"; do
  check "an unknown subcommand ${case%%:*} suggests ${case#*:}" 2 "no subcommand ${case%%:*} \(did you mean ${case#*:}\?\)" \
    "$bin" "${case%%:*}" "$sample"
done
check "an unknown subcommand lists the subcommands" 2 '^  decompile +Print every script' "$bin" frobnicate
check "help of an unknown subcommand" 2 'did you mean export' "$bin" help exprt

# JSON is pretty on a terminal and one line a document when piped; text rows stay one line.
if command -v script >/dev/null; then
  check "--json on a terminal is pretty" 0 '^  "version": 5,' script -qec "$bin urls --json $sample" /dev/null
fi
expect "--json piped is one line" test "$("$bin" urls --json "$sample" | wc -l)" -eq 1

check "decompile" 0 '^getURL \("http://example.com/", "_blank"\);$' "$bin" decompile "$sample"
check "decompile one location" 0 '^== Button 3, on release' "$bin" decompile "$sample" --location 4
check "disasm" 0 '^1	ActID_GetURL$' "$bin" disasm "$sample"
check "a location that does not exist" 2 'the movie has 6 script locations' "$bin" disasm "$sample" --location 7

# --- symbols and layers -----------------------------------------------------------------------
other=$work/other.swf
check "library" 0 '^2	Graphic 2 \[logo\]	$' "$bin" library "$other"
check "library info texts" 0 '^3	Editable Text 3	"old text"$' "$bin" library "$other"
check "library --json" 0 '"kind":"Imported"' "$bin" library --json "$other"
check "timelines" 0 '^1	Main timeline$' "$bin" timelines "$sample"
check "timelines: a button record's layer" 0 '^    2.1.1	Layer1, Graphic 1	X:0 Y:0  $' "$bin" timelines "$sample"
check "timelines --json" 0 '"kind":"button","text":"Button 2","frames":\[\{"index":1,"text":"Hit Down Over Up "' "$bin" timelines --json "$sample"

check "add-symbol" 0 '^added Graphic 6 \[logo\]$' "$bin" add-symbol "$sample" --from "$other" --symbol 2 -o "$work/added.swf"
check "the copies take the lowest free IDs" 0 '^1	Bitmap 5	' "$bin" library "$work/added.swf"
check "add-symbol twice" 0 'added Graphic 8 \[logo\]' "$bin" add-symbol "$work/added.swf" --from "$other" --symbol 2 -o "$work/added2.swf"
check "replace-symbol" 0 '' "$bin" replace-symbol "$sample" --symbol 1 --from "$other" --with 2 -o "$work/rep.swf"
check "library after replace-symbol" 0 '^2	Graphic 1 \[logo\]' "$bin" library "$work/rep.swf"
check "modify an edit text" 0 '' "$bin" modify-symbol "$other" --symbol 3 --text "new text" -o "$work/mod.swf"
check "the edit text changed" 0 '"new text"' "$bin" library "$work/mod.swf"
check "modify an import" 0 '' "$bin" modify-symbol "$other" --symbol 4 --text "lib2.swf" -o "$work/mod2.swf"
check "the import changed" 0 'lib2.swf' "$bin" library "$work/mod2.swf"
check "modify anything else" 2 'neither an edit text nor an import' "$bin" modify-symbol "$other" --symbol 2 --text x -o "$work/x.swf"
check "a symbol that does not exist" 2 'has no symbol 9' "$bin" add-symbol "$sample" --from "$other" --symbol 9 -o "$work/x.swf"

check "change-layer" 0 '' "$bin" change-layer "$sample" --timeline 1 --frame 1 --layer 2 --symbol 3 -o "$work/ch.swf"
check "the layer shows the new symbol" 0 '^    1.1.2	Layer2, Button 3' "$bin" timelines "$work/ch.swf"
check "a button cannot show itself" 1 'sample.swf: The symbol would be used on its own' \
  "$bin" change-layer "$sample" --timeline 2 --frame 1 --layer 1 --symbol 2 -o "$work/x.swf"
expect "a refused change writes nothing" test ! -e "$work/x.swf"
check "hide-layer" 0 '' "$bin" hide-layer "$sample" --timeline 2 --frame 1 --layer 1 -o "$work/hid.swf"
check "a hidden record has no symbol" 0 'Layer1, no symbol' "$bin" timelines "$work/hid.swf"
check "a layer that does not exist" 2 'has 3 layers' "$bin" hide-layer "$sample" --timeline 1 --frame 1 --layer 4 -o "$work/x.swf"

check "export a symbol" 0 '' "$bin" export "$other" --symbol 1 -o "$work/p1.swf"
check "a bitmap is shown by a shape with the next ID" 0 '^2	Graphic 2	$' "$bin" library "$work/p1.swf"
check "export a frame" 0 '' "$bin" export "$sample" --timeline 1 --frame 1 -o "$work/p2.swf"
expect "a partial movie keeps no script but stop" \
  test "$("$bin" disasm "$work/p2.swf" | grep -v '^==' | grep -vc 'ActID_Stop\|ActID_End')" -eq 0
check "export with actions" 0 '' "$bin" export "$sample" --timeline 1 --frame 1 -o "$work/p3.swf" --actions
check "the actions are kept" 0 'fscommand \("quit"\)' "$bin" urls "$work/p3.swf"
check "export a button record" 0 '' "$bin" export "$sample" --timeline 2 --frame 1 -o "$work/p4.swf"
check "the record's character is placed" 0 '^1	Graphic 1' "$bin" library "$work/p4.swf"
check "export needs a part" 2 'give --symbol, or --timeline and --frame' "$bin" export "$sample" -o "$work/x.swf"
# Sprite 2 places character 5, which the movie lacks; the main timeline places sprite 2.
printf 'FWS\x05\x31\x00\x00\x00\x78\x00\x05\x5f\x00\x00\x0f\xa0\x00\x00\x0c\x01\x00\xcf\x09\x02\x00\x01\x00\x85\x06\x02\x01\x00\x05\x00\x40\x00\x00\x00\x85\x06\x02\x01\x00\x02\x00\x40\x00\x00\x00' >"$work/lack.swf"
check "a partial movie that would lack a character names it" 1 "part.swf: character 5, placed by sprite 2, is not in the movie$" \
  "$bin" export "$work/lack.swf" --timeline 1 --frame 1 -o "$work/part.swf"
expect "and is not written" test ! -e "$work/part.swf"
expect "and says it once" test "$("$bin" export "$work/lack.swf" --timeline 1 --frame 1 -o "$work/part.swf" 2>&1 | grep -c 'character 5')" -eq 1

# --- the window's port -------------------------------------------------------------------------
# A port another window holds is refused with the reason, never shared (the second window would
# otherwise serve forever; timeout ends it so that the check fails).
mkdir "$work/gui"
cp "$bin" "$work/gui/linkforge"
HOME=$work/gui "$work/gui/linkforge" gui --no-browser --port 0 >"$work/gui/out" 2>&1 &
first=$!
for _ in $(seq 200); do grep -q '^Linkforge 2.0: ' "$work/gui/out" && break; sleep 0.1; done
port=$(sed -n 's|^Linkforge 2.0: http://127.0.0.1:\([0-9]*\)/.*|\1|p' "$work/gui/out")
check "a taken port is refused" 1 "cannot listen on 127.0.0.1:$port: Address already in use" \
  env HOME="$work/gui" timeout 20 "$work/gui/linkforge" gui --no-browser --port "$port"
kill "$first"
wait "$first"

echo "$pass passed, $fail failed"
[ "$fail" -eq 0 ]
