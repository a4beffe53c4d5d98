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


def spread(s, unit, scale=1.0):
    return f"{s['median'] * scale:.1f} {unit} ({s['min'] * scale:.1f}-{s['max'] * scale:.1f})"


# What the start-up baseline lacks, each measured on its own in the same run: informative rows.
PARTS = (("bare_libs", "bare window with the program's libraries"),
         ("bare_text", "bare window drawing one line of text"))


def part_rows(s, bare, key, label, unit, scale):
    for name, what in PARTS:
        part = s.get(name)
        if part:
            r = part[key]["median"] / bare[key]["median"]
            row(f"  for comparison: {what}, {label}", spread(part[key], unit, scale),
                spread(bare[key], unit, scale), f"{r:.2f} x", "(informative)", "")


for platform, label in (("offscreen", "offscreen"), ("xcb", "Xvfb")):
    s = load(f"startup-{platform}.json")
    if not s:
        row(f"Start-up to first paint, {label}", "not measured", "", "", "<= 1.25 x", "n/a")
        continue
    app, bare = s["mensolin"], s["bare"]
    r = app["ms"]["median"] / bare["ms"]["median"]
    row(f"Start-up to first paint, {label} (median of {app['runs']}, min-max)",
        spread(app["ms"], "ms"), spread(bare["ms"], "ms"), f"{r:.2f} x", "<= 1.25 x",
        "yes" if r <= 1.25 else "NO")
    part_rows(s, bare, "ms", label, "ms", 1.0)
    r = app["rss_kb"]["median"] / bare["rss_kb"]["median"]
    row(f"Peak RSS of that start-up, {label}", spread(app["rss_kb"], "MiB", 1 / 1024),
        spread(bare["rss_kb"], "MiB", 1 / 1024), f"{r:.2f} x", "<= 1.3 x",
        "yes" if r <= 1.3 else "NO")
    part_rows(s, bare, "rss_kb", label, "MiB", 1 / 1024)

calc = gbench("calc.json")
ratio_row("Calculer (vs bare extended operations)", calc.get("BM_Calculer"),
          calc.get("BM_Calculer_Plancher"), 1.5)
ratio_row("TexteResultat (vs to_chars at 15 digits)", calc.get("BM_TexteResultat"),
          calc.get("BM_TexteResultat_ToChars15"), 3)

calcul = gbench("calcul.json")
ratio_row("A million rows through mensolin-calcul (vs the core's own loop)",
          calcul.get("BM_CommandeMillionLignes"), calcul.get("BM_CoeurMillionLignes"), 1.3)
big, small = calcul.get("BM_CommandeMillionLignes"), calcul.get("BM_CommandeDixMilleLignes")
if big and small and "error" not in big and "error" not in small:
    r = big["peak_rss_kib"] / small["peak_rss_kib"]
    row("Peak RSS of mensolin-calcul, a million rows (vs ten thousand rows)",
        f"{big['peak_rss_kib'] / 1024:.1f} MiB", f"{small['peak_rss_kib'] / 1024:.1f} MiB",
        f"{r:.2f} x", "flat (<= 1.1 x)", "yes" if r <= 1.1 else "NO")
else:
    row("Peak RSS of mensolin-calcul, a million rows (vs ten thousand rows)", "not measured",
        "", "", "flat (<= 1.1 x)", "n/a")

for platform, label in (("offscreen", "offscreen"), ("xcb", "Xvfb")):
    c = gbench(f"compute-{platform}.json")
    fig = c.get("BM_ComputeClick_Repaint")
    base = None
    if fig and "error" not in fig:
        base = {"real_time": fig["repaint_ns"], "time_unit": "ns"}
    ratio_row(f"Compute click to repainted window, {label} (vs repaint)", fig, base, 2)

for platform, label in (("offscreen", "offscreen"), ("xcb", "Xvfb")):
    c = gbench(f"credits-{platform}.json")
    idle = c.get("BM_IdleLoop")
    for name, what in (("BM_CreditsShown", "shown"), ("BM_CreditsHidden", "hidden"),
                       ("BM_CreditsHiddenAgain", "hidden after a close")):
        b = c.get(name)
        figure = f"Credits cycle {what}, {label}: CPU per wall second"
        if not b or not idle or "error" in b or "error" in idle:
            why = (b or {}).get("error") or (idle or {}).get("error") or "not measured"
            row(figure, why, "", "", "", "n/a")
            continue
        cpu, base = b["cpu_percent"], idle["cpu_percent"]
        frames = b["frames_per_s"]
        value = f"{cpu:.2f} % ({frames:.1f} frames/s)"
        if what == "shown":
            row(figure, value, f"{base:.3f} %", f"{cpu / base:.0f} x", "<= 2 % of a core",
                "yes" if cpu <= 2 else "NO")
        else:  # hidden, before or after a close
            row(figure, value, f"{base:.3f} %", f"{cpu / base:.1f} x", "no frame composed",
                "yes" if frames == 0 else "NO")

sheet = gbench("print-sheet.json").get("BM_PrintSheet")
line = gbench("print-line.json").get("BM_PrintOneLine")
# A print that hands no job to the queue is no figure at all.
for b, name in ((sheet, "print-sheet-jobs.txt"), (line, "print-line-jobs.txt")):
    jobs = out / name
    count = int(jobs.read_text()) if jobs.exists() else 0
    if b and "error" not in b and count != 10:
        b["error"] = f"{count} of 10 jobs reached the queue"
ratio_row("Print: Oui to job handed to CUPS (vs one-line page)", sheet, line, 3)

head = ("Figure", "Value", "Baseline (same run)", "Ratio", "Target", "Met")
widths = [max(len(str(r[i])) for r in rows + [head]) for i in range(len(head))]
line = "| " + " | ".join(h.ljust(w) for h, w in zip(head, widths)) + " |"
print(line)
print("|" + "|".join("-" * (w + 2) for w in widths) + "|")
for r in rows:
    print("| " + " | ".join(str(c).ljust(w) for c, w in zip(r, widths)) + " |")
