#!/usr/bin/env python3
"""Resolves a git merge conflict in a Qt Linguist .ts file by taking the union of both sides.

Usage (inside a merge that stopped on translations/*.ts):
    scripts/merge_ts.py translations/zunar2_en.ts [translations/zunar2_cs.ts ...]

Every message of either side is kept; where both sides carry the same (context, source, comment),
a finished translation wins over an unfinished one, and "ours" wins between two finished ones.
The file is written and `git add`ed. Run `update_translations` afterwards to drop texts that no
source uses any more.
"""
import subprocess
import sys
import xml.etree.ElementTree as ET


def side(path, stage):
    text = subprocess.run(["git", "show", f":{stage}:{path}"], check=True, capture_output=True).stdout
    return ET.fromstring(text)


def key(message):
    return (message.findtext("source") or "", message.findtext("comment") or "")


def finished(message):
    t = message.find("translation")
    return t is not None and t.get("type") not in ("unfinished", "obsolete", "vanished") and (
        (t.text or "").strip() or len(t))


def merge(path):
    ours, theirs = side(path, 2), side(path, 3)
    contexts = {c.findtext("name"): c for c in ours.findall("context")}
    for tc in theirs.findall("context"):
        name = tc.findtext("name")
        oc = contexts.get(name)
        if oc is None:
            ours.append(tc)
            contexts[name] = tc
            continue
        messages = {key(m): m for m in oc.findall("message")}
        for tm in tc.findall("message"):
            om = messages.get(key(tm))
            if om is None:
                oc.append(tm)
            elif not finished(om) and finished(tm):
                oc.remove(om)
                oc.append(tm)
    for c in ours.findall("context"):
        c[:] = [c.find("name")] + sorted(c.findall("message"), key=key)
    ours[:] = sorted(ours.findall("context"), key=lambda c: c.findtext("name") or "")
    ET.indent(ours, space="    ")
    body = ET.tostring(ours, encoding="unicode")
    with open(path, "w", encoding="utf-8") as f:
        f.write('<?xml version="1.0" encoding="utf-8"?>\n<!DOCTYPE TS>\n' + body + "\n")
    subprocess.run(["git", "add", path], check=True)


if __name__ == "__main__":
    for p in sys.argv[1:]:
        merge(p)
