# Turns a page of the documentation (the Markdown the docs use: headings, paragraphs, lists,
# tables, code blocks, inline code and emphasis, links) into a man page, so that the deck format
# has one source. Run in the C locale: widths are counted in characters of UTF-8 text.
#   LC_ALL=C awk -v title=NAME -v section=N -v summary=TEXT -f md2man.awk PAGE.md
function esc(s) {  # text for roff: backslashes and hyphens as roff wants them
  gsub(/\\/, "\\e", s)
  gsub(/-/, "\\-", s)
  return s
}
function width(s,    t) {  # characters, not bytes: UTF-8 continuation bytes do not count
  t = s
  gsub(/[\200-\277]/, "", t)
  return length(t)
}
function inline(s,    t, lead) {
  s = esc(s)
  while (match(s, /\[[^]]*\]\([^)]*\)/)) {  # a link keeps its text
    t = substr(s, RSTART + 1, RLENGTH - 1)
    sub(/\]\(.*$/, "", t)
    s = substr(s, 1, RSTART - 1) t substr(s, RSTART + RLENGTH)
  }
  while (match(s, /`[^`]*`/))
    s = substr(s, 1, RSTART - 1) "\\fB" substr(s, RSTART + 1, RLENGTH - 2) "\\fR" substr(s, RSTART + RLENGTH)
  while (match(s, /\*\*[^*]+\*\*/))
    s = substr(s, 1, RSTART - 1) "\\fB" substr(s, RSTART + 2, RLENGTH - 4) "\\fR" substr(s, RSTART + RLENGTH)
  while (match(s, /(^|[ (])\*[^* ][^*]*\*/)) {
    lead = substr(s, RSTART, 1)
    if (lead != "*") { RSTART++; RLENGTH-- }
    s = substr(s, 1, RSTART - 1) "\\fI" substr(s, RSTART + 1, RLENGTH - 2) "\\fR" substr(s, RSTART + RLENGTH)
  }
  return s
}
function line(s) {  # a text line must not start as a request
  if (s ~ /^[.']/) s = "\\&" s
  print s
}
function flush_text() {
  if (text == "") return
  if (kind == "item") print ".IP \\(bu 2"
  else print ".PP"
  line(inline(text))
  text = ""; kind = ""
}
function flush_table(    i, j, w, row, cellw) {
  if (rows == 0) return
  for (j = 1; j <= ncol; j++) w[j] = 0
  for (i = 1; i <= rows; i++)
    for (j = 1; j <= ncol; j++) if (width(cell[i, j]) > w[j]) w[j] = width(cell[i, j])
  print ".PP"; print ".nf"; print ".ft CR"
  for (i = 1; i <= rows; i++) {
    row = ""
    for (j = 1; j <= ncol; j++) {
      row = row cell[i, j]
      if (j < ncol) row = row sprintf("%" (w[j] - width(cell[i, j]) + 2) "s", "")
      cell[i, j] = ""
    }
    sub(/ +$/, "", row)
    line(esc(row))
  }
  print ".ft R"; print ".fi"
  rows = 0; ncol = 0
}
function flush() { flush_text(); flush_table() }
BEGIN {
  printf ".TH %s %s \"\" \"tragwerk\" \"tragwerk\"\n", toupper(title), section
  print ".SH NAME"
  print title " \\- " esc(summary)
}
/^```/ {
  if (!code) { flush(); print ".PP"; print ".RS 4"; print ".nf"; print ".ft CR"; code = 1 }
  else { print ".ft R"; print ".fi"; print ".RE"; code = 0 }
  next
}
code { line(esc($0)); next }
/^<!--/ { next }
/^\|/ {
  flush_text()
  if ($0 ~ /^\|[-| :]+\|$/) next  # the rule under a table's header
  n = split($0, parts, "|"); c = 0; rows++
  for (i = 2; i < n; i++) {
    t = parts[i]; gsub(/^ +| +$/, "", t); gsub(/`|\*\*/, "", t)
    cell[rows, ++c] = t
  }
  if (c > ncol) ncol = c
  next
}
{ flush_table() }
/^# / { next }  # the page's title is the man page's name
/^## / { flush(); t = substr($0, 4); gsub(/`/, "", t); print ".SH " esc(toupper(t)); next }
/^###+ / { flush(); t = $0; sub(/^#+ /, "", t); gsub(/`/, "", t); print ".SS " esc(t); next }
/^[ \t]*$/ { flush(); next }
/^    / && text == "" {  # an indented block: shown as it stands
  print ".PP"; print ".RS 4"; print ".nf"; line(esc(substr($0, 5)))
  while ((getline nxt) > 0 && nxt ~ /^    /) line(esc(substr(nxt, 5)))
  print ".fi"; print ".RE"
  if (nxt !~ /^[ \t]*$/) { $0 = nxt; t = $0; sub(/^ +/, "", t); text = t }
  next
}
/^- / { flush(); kind = "item"; text = substr($0, 3); next }
{ t = $0; sub(/^ +/, "", t); text = (text == "" ? t : text " " t) }
END { flush() }
