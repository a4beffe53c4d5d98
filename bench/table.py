#!/usr/bin/env python3
"""Prints the benchmark table from the JSON files that scripts/bench.sh left in one folder:
each figure beside its baseline from the same run, their ratio, the target and whether it is
met. A missed target is reported, never turned into a failure."""

import json
import pathlib
import sys

out = pathlib.Path(sys.argv[1])


def load(name):
    path = out / name
    return json.loads(path.read_text()) if path.exists() else None


def gbench(name):
    """Google Benchmark results by benchmark name: the median of the repetitions when there
    are several, else the one run; None for a benchmark that was skipped."""
    data = load(name)
    found = {}
    if not data:
        return found
    for b in data["benchmarks"]:
        # Keyed by the function's name, without the run's options (/min_time:..., /iterations:...).
        base = b.get("run_name", b["name"]).split("/")[0]
        if b.get("error_occurred"):
            found[base] = {"error": b.get("error_message", "skipped")}
            continue
        if b.get("run_type") == "aggregate" and b.get("aggregate_name") != "median":
            continue
        if b.get("run_type") == "aggregate" or base not in found:
            found[base] = b
    return found


def ns(b, key="real_time"):
    scale = {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}[b["time_unit"]]
    return b[key] * scale


def fmt_time(v_ns):
    for unit, scale in (("s", 1e9), ("ms", 1e6), ("us", 1e3)):
        if v_ns >= scale:
            return f"{v_ns / scale:.3g} {unit}"
    return f"{v_ns:.3g} ns"


rows = []


def row(figure, value, baseline, ratio, target, met):
    rows.append((figure, value, baseline, ratio, target, met))


def ratio_row(figure, fig, base, target, key="real_time"):
    if not fig or not base or "error" in fig or "error" in base:
        why = (fig or {}).get("error") or (base or {}).get("error") or "not measured"
        row(figure, why, "", "", f"<= {target} x", "n/a")
        return
    r = ns(fig, key) / ns(base, key)
    row(figure, fmt_time(ns(fig, key)), fmt_time(ns(base, key)), f"{r:.2f} x", f"<= {target} x",
        "yes" if r <= target else "NO")


def spread(s, unit, scale=1.0, digits=1):
    unit = f" {unit}" if unit else ""
    return (f"{s['median'] * scale:.{digits}f}{unit} "
            f"({s['min'] * scale:.{digits}f}-{s['max'] * scale:.{digits}f})")


# Start-up from outside: first visible paint, idle, the CPU used to idle, peak and anonymous
# memory and shared objects, each against the text floor of the same paired rounds. The ratio is
# the ratio of the medians, which the target is set on; beside it the per-round ratios, their
# median and their spread (least-greatest), which shows how far one round can be trusted.
s = load("startup.json")
STARTUP = (("paint_ms", "ratio_paint", "First visible paint", "ms", 1.0, 1, 1.10),
           ("idle_ms", "ratio_idle", "Idle (under 1 ms CPU in 300 ms)", "ms", 1.0, 1, 1.10),
           ("cpu_ms", "ratio_cpu", "CPU used to idle (all threads)", "ms", 1.0, 1, 1.15),
           ("hwm_kb", "ratio_hwm", "Peak memory (VmHWM)", "MiB", 1 / 1024, 1, 1.05),
           ("anon_kb", "ratio_anon", "Anonymous memory once idle (RssAnon)", "MiB", 1 / 1024, 2,
            None),
           ("objects", None, "Shared objects mapped", "", 1.0, 0, None))
# RssAnon moves by a few kB between runs, where VmHWM moves by about 1 MiB with the page cache's
# state: its target is an allowance over the floor's.
ANON_ALLOWANCE_MIB = 0.3
# What else starts beside ours in the same rounds, for comparison.
OTHERS = (("empty", "a bare empty window"),
          ("libs", "a bare empty window with the program's libraries"),
          ("speedcrunch", "SpeedCrunch"), ("galculator", "galculator"),
          ("qalculate-gtk", "qalculate-gtk"), ("kcalc", "KCalc"))


def paired(r):
    return f" (paired {r['median']:.2f} x, rounds {r['min']:.2f}-{r['max']:.2f})"


if not s:
    row("Start-up from outside", "not measured", "", "", "<= 1.10 x", "n/a")
else:
    floor = s["text"]
    for key, ratio_key, label, unit, scale, digits, target in STARTUP:
        for name, what in (("mensolin", None),) + OTHERS:
            fig = s.get(name)
            if not fig:
                continue
            if "error" in fig:
                row(f"  for comparison: {what}, {label}", fig["error"], "", "", "(informative)", "")
                continue
            r = fig[key]["median"] / floor[key]["median"]
            ratio = f"{r:.2f} x" + (paired(fig[ratio_key]) if ratio_key else "")
            figure = (f"{label}, installed program (median of {s['rounds']} rounds, min-max)"
                      if what is None else f"  for comparison: {what}")
            value = spread(fig[key], unit, scale, digits)
            base = spread(floor[key], unit, scale, digits)
            if what is None and target:
                row(figure, value, base, ratio, f"<= {target} x", "yes" if r <= target else "NO")
            elif what is None and key == "anon_kb":
                over = (fig[key]["median"] - floor[key]["median"]) / 1024
                row(figure, value, base, ratio + f", {over:+.2f} MiB",
                    f"<= floor + {ANON_ALLOWANCE_MIB} MiB",
                    "yes" if over <= ANON_ALLOWANCE_MIB else "NO")
            else:
                row(figure, value, base, ratio, "(informative)" if what else "", "")

calc = gbench("calc.json")
ratio_row("Calculer, everything computed (vs its bare 64-bit MPFR operations)",
          calc.get("BM_Calculer"), calc.get("BM_Calculer_Floor"), 1.5)
known, floor = calc.get("BM_Calculer_KnownFactors"), calc.get("BM_Calculer_Floor")
if known and floor and "error" not in known and "error" not in floor:
    row("  for comparison: Calculer within the range, its heights' and weights' factors kept",
        fmt_time(ns(known)), fmt_time(ns(floor)), f"{ns(known) / ns(floor):.2f} x",
        "(informative)", "")
ratio_row("TexteResultat (vs to_chars at 15 digits)", calc.get("BM_TexteResultat"),
          calc.get("BM_TexteResultat_ToChars15"), 3)

calcul = gbench("calcul.json")
# The same million rows through the command as it was before its core moved to MPFR and it kept
# the pairs' texts (x87 extended precision and the C library's logl and expl, no cache): the
# median of ten runs on the build machine, Release, output to /dev/null.
BEFORE_MILLION_NS = 3.57e9
# Every pair of the range once through that same command.
BEFORE_GRID_NS = 0.21e9
million, cat = calcul.get("BM_CommandMillionRows"), calcul.get("BM_CatMillionRows")
grid = calcul.get("BM_CommandWholeGrid")
if million and "error" not in million:
    r = ns(million) / BEFORE_MILLION_NS
    row("A million rows through mensolin-calcul, 44,200 distinct pairs (vs before: x87 core, "
        "no cache, measured once)", fmt_time(ns(million)), fmt_time(BEFORE_MILLION_NS),
        f"{r:.2f} x", "<= 0.33 x", "yes" if r <= 1 / 3 else "NO")
else:
    row("A million rows through mensolin-calcul (vs before)", "not measured", "", "", "<= 0.33 x",
        "n/a")
if million and cat and "error" not in million and "error" not in cat:
    row("  for comparison: the same bytes copied by cat", fmt_time(ns(million)),
        fmt_time(ns(cat)), f"{ns(million) / ns(cat):.0f} x", "(informative)", "")
ratio_row("A million rows of 7 columns through mensolin-calcul (vs the core's own loop)",
          calcul.get("BM_CommandMillionPatients"), calcul.get("BM_CoreMillionRows"), 1.3)
if grid and "error" not in grid:
    row("Worst case: every pair of the range once (50,451 rows, each computed; vs before: "
        "0.21 s)", fmt_time(ns(grid)), fmt_time(BEFORE_GRID_NS),
        f"{ns(grid) / BEFORE_GRID_NS:.1f} x", "(informative)", "")
# A French spreadsheet export (byte-order mark, CRLF, names, identity and dates, 7,000 distinct
# pairs) against a C program that writes the same bytes from a table of every pair's texts
# (the benchmark checks that they are the same before it times them).
ratio_row("A million realistic rows through mensolin-calcul (vs calcul_baseline: the same bytes "
          "from a table, in C)", calcul.get("BM_CommandRealistic"),
          calcul.get("BM_BaselineRealistic"), 1.8)
ratio_row("The same rows with a height of 0, every row in error (vs the realistic rows)",
          calcul.get("BM_CommandZeroHeights"), calcul.get("BM_CommandRealistic"), 1.0)
realistic = calcul.get("BM_CommandRealistic")
if realistic and grid and "error" not in realistic and "error" not in grid:
    r = realistic["peak_rss_kib"] / grid["peak_rss_kib"]
    row("Peak RSS of mensolin-calcul, a million realistic rows (vs every pair of the range once)",
        f"{realistic['peak_rss_kib'] / 1024:.1f} MiB", f"{grid['peak_rss_kib'] / 1024:.1f} MiB",
        f"{r:.2f} x", "bounded (<= 1.1 x)", "yes" if r <= 1.1 else "NO")
if million and grid and "error" not in million and "error" not in grid:
    r = million["peak_rss_kib"] / grid["peak_rss_kib"]
    row("Peak RSS of mensolin-calcul, a million rows (vs every pair of the range once)",
        f"{million['peak_rss_kib'] / 1024:.1f} MiB", f"{grid['peak_rss_kib'] / 1024:.1f} MiB",
        f"{r:.2f} x", "bounded (<= 1.1 x)", "yes" if r <= 1.1 else "NO")
else:
    row("Peak RSS of mensolin-calcul, a million rows (vs every pair of the range once)",
        "not measured", "", "", "bounded (<= 1.1 x)", "n/a")

# The sheet with names of 32,767 characters against names of 10: linear growth at most, i.e. a
# ratio no larger than the ratio of the lengths.
sheet = {}
for b in (load("longname.json") or {}).get("benchmarks", []):
    if b.get("run_type") == "aggregate" and b.get("aggregate_name") != "median":
        continue
    if not b.get("error_occurred"):
        sheet[b.get("run_name", b["name"]).split("/")[1]] = b
LENGTHS = 32767 / 10
if "10" in sheet and "32767" in sheet:
    r = ns(sheet["32767"]) / ns(sheet["10"])
    row("Printed sheet, names of 32,767 characters (vs names of 10), drawn into a PDF in memory",
        fmt_time(ns(sheet["32767"])), fmt_time(ns(sheet["10"])), f"{r:.1f} x",
        f"linear (<= {LENGTHS:,.1f} x)", "yes" if r <= LENGTHS else "NO")
else:
    row("Printed sheet, names of 32,767 characters (vs names of 10)", "not measured", "", "",
        f"linear (<= {LENGTHS:,.1f} x)", "n/a")

c = load("compute.json")
if c:
    r = c["compute_ms"]["median"] / c["roundtrip_ms"]["median"]
    row(f"Compute click to the results' first DAMAGE (median of {c['rounds']}, min-max; "
        "vs a background click and an X round trip)", spread(c["compute_ms"], "ms", 1.0, 2),
        spread(c["roundtrip_ms"], "ms", 1.0, 2), f"{r:.2f} x (paired {c['ratio']:.2f} x)",
        "<= 16 ms (one frame)", "yes" if c["compute_ms"]["median"] <= 16 else "NO")
else:
    row("Compute click from outside", "not measured", "", "", "<= 16 ms (one frame)", "n/a")


def period(p):
    return (f"{p['cpu_percent']:.2f} % CPU, X server {p['server_cpu_percent']:.2f} %, "
            f"{p['frames_per_s']:.1f} frames/s, {p['wakeups_per_s']:.0f} wake-ups/s")


c = load("credits.json")
if c:
    floor = c["floor_idle"]
    for key, what in (("hidden", "hidden (never shown)"), ("shown", "shown"),
                      ("hidden_again", "hidden after a close")):
        p = c[key]
        figure = f"Credits {what}, per wall second over {c['seconds']:.0f} s"
        if key == "shown":
            met = p["cpu_percent"] <= 2 and p["server_cpu_percent"] <= 2
            row(figure, period(p), "text floor idle: " + period(floor), "", "<= 2 % of a core each",
                "yes" if met else "NO")
        else:
            met = p["frames_per_s"] == 0 and p["cpu_percent"] <= 0.1
            row(figure, period(p), "text floor idle: " + period(floor), "",
                "no frame, <= 0.1 % CPU", "yes" if met else "NO")
else:
    row("Credits from outside", "not measured", "", "", "", "n/a")

p = load("print.json")
if p:
    # The page is made while the question is open: after "Oui" only the sending remains.
    for key, lp, ratio, what, target in (("first_ms", "lp_first_ms", "ratio_first",
                                          f"first of a process ({p['processes']} processes)", 1.3),
                                         ("next_ms", "lp_next_ms", "ratio_next",
                                          f"the {p['following']} following, all processes", 1.0)):
        r = p[key]["median"] / p[lp]["median"]
        row(f"Print, {what}: Oui to the job's document in CUPS (vs lp of that document)",
            spread(p[key], "ms"), spread(p[lp], "ms"), f"{r:.2f} x (paired {p[ratio]:.2f} x)",
            f"<= {target} x", "yes" if r <= target else "NO")
else:
    row("Print from outside", "not measured", "", "", "<= 1.3 x, <= 1.0 x", "n/a")

head = ("Figure", "Value", "Baseline (same run)", "Ratio", "Target", "Met")
widths = [max(len(str(r[i])) for r in rows + [head]) for i in range(len(head))]
line = "| " + " | ".join(h.ljust(w) for h, w in zip(head, widths)) + " |"
print(line)
print("|" + "|".join("-" * (w + 2) for w in widths) + "|")
for r in rows:
    print("| " + " | ".join(str(c).ljust(w) for c, w in zip(r, widths)) + " |")
