#!/usr/bin/env bash
# The Debian packages, installed on this machine, as a wholesaler and a customer use them:
#
#   1. `make package` (skipped with ZUNAR_PACKAGES=DIR: the .deb files are taken from DIR);
#   2. a clean state: zunar2 and zunar-server purged, then `apt-get install ./*.deb`;
#   3. the files in place: programs, desktop entry (desktop-file-validate), icons, AppStream
#      metainfo (appstreamcli), manual pages, the service unit, its configuration, the service
#      user; lintian finds no error and no warning in either package; the unit's exposure in
#      `systemd-analyze security --offline=true` is at most 2.0;
#   4. the wholesaler's guide of README on the empty world the installation made in
#      /var/lib/zunar-server: a customer added by command (its generated password in no file of
#      the installation), a small offer of the wholesaler's own published from CSV, the world
#      served as the unit serves it: the unit's command line on a free loopback port, run by
#      run_under_unit.sh with the unit's user, umask, descriptor limit, privileges and file-system
#      view (PID 1 here need not be systemd, so the system call filter and the kernel protections
#      are checked by systemd-analyze only);
#   5. `zunar-server install-client --package` for a new user (the password on standard input),
#      whose data folder it fills;
#   6. the installed client, started from another folder on a virtual display, opens its main
#      window: run.log in the user's data folder shows the version check, the catalogue opened and
#      the basket asked for (so the login succeeded), a main window is mapped, and nothing was
#      written under /usr; the customer's order of a published product, sent as the client sends
#      it, lands in the world; then the ERP's side: stock, prices and a document imported, a bad
#      file refused with its line, the order exported once by its stamp, a backup taken;
#   7. with a newer program announced, the client says that the system's packages update it and
#      neither downloads nor writes anything for a self-update;
#   8. the packages are purged again (ZUNAR_KEEP_PACKAGES=1 keeps them).
#
# Needs root (apt-get) and Xvfb. Exit code 0: passed, 77: cannot run here (said why), other: failed.
# A screenshot goes to $ZUNAR_ARTIFACTS_DIR (default build/artifacts/package/).
set -euo pipefail

ROOT=$(cd "$(dirname "$0")/../.." && pwd)
cd "$ROOT"
ARTIFACTS=${ZUNAR_ARTIFACTS_DIR:-$ROOT/build/artifacts}/package
WAIT=${ZUNAR_PACKAGE_WAIT:-180}
CUSTOMER=200001
WORLD=/var/lib/zunar-server/world
mkdir -p "$ROOT/build"

say() { echo "package test: $*"; }
fail() { say "FAILED: $*"; exit 1; }

[[ $(id -u) -eq 0 ]] || { say "skipped: needs root to install packages"; exit 77; }
command -v Xvfb >/dev/null || { say "skipped: no Xvfb"; exit 77; }

SERVER_PID=""
CLIENT_PID=""
XVFB_PID=""
USER_HOME=""
SOURCE=""
INSTALLED=0
cleanup() {
  local pid
  for pid in "$CLIENT_PID" "$SERVER_PID" "$XVFB_PID"; do
    [[ -n $pid ]] && kill -0 "$pid" 2>/dev/null && { kill -TERM "$pid" 2>/dev/null || true; }
  done
  for pid in "$CLIENT_PID" "$SERVER_PID" "$XVFB_PID"; do
    [[ -n $pid ]] && { wait "$pid" 2>/dev/null || true; }
  done
  [[ -n $USER_HOME ]] && rm -rf "$USER_HOME"
  [[ -n $SOURCE ]] && rm -rf "$SOURCE"
  if ((INSTALLED)) && [[ ${ZUNAR_KEEP_PACKAGES:-0} != 1 ]]; then
    DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq zunar2 zunar-server >/dev/null 2>&1 || true
    say "packages purged"
  fi
  return 0
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# 1. The packages.
if [[ -n ${ZUNAR_PACKAGES:-} ]]; then
  PACKAGES=$(cd "$ZUNAR_PACKAGES" && pwd)
else
  say "make package"
  make package >"$ROOT/build/package-make.log" 2>&1 || { tail -30 "$ROOT/build/package-make.log"; fail "make package"; }
  PACKAGES=$ROOT/build/packages
fi
shopt -s nullglob
debs=("$PACKAGES"/zunar2_*.deb "$PACKAGES"/zunar-server_*.deb)
shopt -u nullglob
((${#debs[@]} == 2)) || fail "expected zunar2 and zunar-server packages in $PACKAGES, found: ${debs[*]:-none}"

# The dependencies come from the libraries, not by hand.
client_depends=$(dpkg-deb -f "$PACKAGES"/zunar2_*.deb Depends)
[[ $client_depends == *libqt6webenginewidgets6* && $client_depends == *libc6* ]] ||
  fail "zunar2's dependencies lack the libraries: $client_depends"

# 2. A clean state, then the installation.
export DEBIAN_FRONTEND=noninteractive
apt-get purge -y -qq zunar2 zunar-server >/dev/null 2>&1 || true
rm -rf /var/lib/zunar-server
INSTALLED=1
say "apt-get install ${debs[*]##*/}"
apt-get install -y -qq --no-install-recommends "${debs[@]}" >"$ROOT/build/package-install.log" 2>&1 ||
  { tail -30 "$ROOT/build/package-install.log"; fail "apt-get install"; }

# 3. The files.
for f in /usr/bin/zunar2 /usr/bin/zunar-server /usr/bin/zunar-catalog; do
  [[ -x $f ]] || fail "$f is missing"
done
for f in /usr/share/man/man1/zunar2.1.gz /usr/share/man/man1/zunar-server.1.gz \
  /usr/share/man/man1/zunar-catalog.1.gz /usr/share/doc/zunar2/copyright /usr/share/doc/zunar-server/copyright \
  /usr/share/zunar2/img/logo.png /usr/share/zunar2/raport/PL/specyfikacja.fr3 \
  /usr/share/icons/hicolor/scalable/apps/zunar2.svg /usr/share/icons/hicolor/48x48/apps/zunar2.png \
  /usr/share/icons/hicolor/128x128/apps/zunar2.png /usr/share/icons/hicolor/256x256/apps/zunar2.png \
  /usr/share/metainfo/pl.zunar.zunar2.metainfo.xml /etc/zunar-server/zunar-server.conf \
  /usr/lib/systemd/system/zunar-server.service; do
  [[ -f $f ]] || fail "$f is missing"
done
desktop-file-validate /usr/share/applications/pl.zunar.zunar2.desktop || fail "desktop-file-validate"
appstreamcli validate --no-net /usr/share/metainfo/pl.zunar.zunar2.metainfo.xml || fail "appstreamcli validate"
grep -q '^/etc/zunar-server/zunar-server.conf$' /var/lib/dpkg/info/zunar-server.conffiles ||
  fail "the configuration is not a conffile"
unit=/usr/lib/systemd/system/zunar-server.service
for setting in User=zunar-server NoNewPrivileges=yes ProtectSystem=strict PrivateTmp=yes \
  ReadWritePaths=/var/lib/zunar-server EnvironmentFile=/etc/zunar-server/zunar-server.conf; do
  grep -qx "$setting" "$unit" || fail "the unit lacks $setting"
done
systemd-analyze verify "$unit" || fail "systemd-analyze verify"
exposure=$(systemd-analyze security --offline=true "$unit" 2>&1 | sed -n 's/.*Overall exposure level for [^:]*: \([0-9.]*\).*/\1/p')
[[ -n $exposure ]] || fail "systemd-analyze security gave no exposure level"
awk -v e="$exposure" 'BEGIN { exit !(e <= 2.0) }' || fail "the unit's exposure is $exposure (at most 2.0 expected)"
say "unit exposure $exposure"
lintian_out=$(lintian --fail-on error,warning --tag-display-limit 0 "${debs[@]}" 2>&1) ||
  { echo "$lintian_out"; fail "lintian"; }
getent passwd zunar-server >/dev/null || fail "no system user zunar-server"

# 4. The wholesaler's guide: the empty world, a customer, the offer from CSV, the world served as
#    the unit serves it.
[[ -f $WORLD/world.db3 && -f $WORLD/tls/ca.pem ]] || fail "the installation made no world in $WORLD"
[[ $(stat -c %U "$WORLD/world.db3") == zunar-server ]] || fail "the world does not belong to the service user"
[[ -z $(runuser -u zunar-server -- zunar-server customer list "$WORLD") ]] || fail "a fresh world has customers"
added=$(runuser -u zunar-server -- zunar-server customer add "$WORLD" "$CUSTOMER" --nazwa "Auto-Serwis Testowy" \
  --nazwa2 "ul. Próbna 1, Radom" --mglist W1,W2 --generate-password) || fail "customer add"
PASSWORD=$(sed -n "s/^password of customer $CUSTOMER: //p" <<<"$added")
[[ -n $PASSWORD ]] || fail "customer add printed no password: $added"
held=$(grep -rlF -- "$PASSWORD" /var/lib/zunar-server /etc/zunar-server 2>/dev/null || true)
[[ -z $held ]] || fail "the password is kept in clear in: $held"

SOURCE=$(mktemp -d)
chmod 0755 "$SOURCE"
cat >"$SOURCE/products.csv" <<'CSV'
numer,symbol,s2,nazwa,grupa,gr2,gr3,waluta,jm,vat,ildec,tecidd,tecnum,zam,promo,otow,new,photo,cena
000101,FO-1,,Filtr oleju,FO,,,PLN,szt,23,0,,,1,0,0,0,0,21.50
000102,FO-2,,Filtr oleju duży,FO,,,PLN,szt,23,0,,,0,0,0,0,0,34.00
000103,KL-1,,"Klocki hamulcowe, przód",HA,,,PLN,kpl,23,0,,,0,1,0,0,0,120.00
CSV
printf 'numer,id,symbol\n000101,MANN,W712\n' >"$SOURCE/symbols.csv"
printf 'sym,nazwa,centrala,czas,tel,mail\nW1,Magazyn główny,T,24h,,\nW2,Oddział,N,48h,,\n' >"$SOURCE/warehouses.csv"
printf 'symbol,nazwa,parent\nFO,Filtry oleju,1\nHA,Hamulce,2\n' >"$SOURCE/groups.csv"
printf 'id,nazwa\n1,Filtry\n2,Układ hamulcowy\n' >"$SOURCE/parent_groups.csv"
printf 'fl,stat,id1,id2\n1,A,000101,000102\n' >"$SOURCE/replacements.csv"
printf 'numer,numerp,poziom,nazwa,cyl,zaw,kw,km,ccm,kod\n00001,0,0,VOLKSWAGEN,,,,,,\n00002,00001,1,GOLF IV 1997.09-2003.05,,,,,,\n' \
  >"$SOURCE/vehicles.csv"
printf 'towar,m1,m2,m3\n000101,00001,00002,\n' >"$SOURCE/vehicle_links.csv"
printf 'towar,szerokosc,profil,srednica,typ,nosnosc,predkosc,sezon,nazwa,kep,kpnmn,kzht\n' >"$SOURCE/tyres.csv"
printf 'dicid,value\n' >"$SOURCE/dictionary.csv"
printf 'numer,mg,ilosc\n000101,W1,7\n000101,W2,2\n000103,W1,4\n' >"$SOURCE/stock.csv"
date '+%Y-%m-%d %H:%M:%S' >"$SOURCE/updatetime.txt"
chmod 0644 "$SOURCE"/*
runuser -u zunar-server -- zunar-server publish-catalogue "$WORLD" --source "$SOURCE" >/dev/null ||
  fail "publish-catalogue --source"
# shellcheck disable=SC1091
source /etc/zunar-server/zunar-server.conf
[[ -n ${ZUNAR_LISTEN:-} && -n ${ZUNAR_PORT:-} && -n ${ZUNAR_PHOTO_PORT:-} ]] || fail "the configuration lacks the address or a port"
exec_start=$(sed -n 's/^ExecStart=//p' "$unit")
exec_start=${exec_start//'${ZUNAR_LISTEN}'/127.0.0.1}
exec_start=${exec_start//'${ZUNAR_PORT}'/0}
exec_start=${exec_start//'${ZUNAR_PHOTO_PORT}'/0}
# The unit's sandbox, as the service would see it.
as_unit() { "$ROOT/tests/package/run_under_unit.sh" "$unit" "$@"; }
as_unit sh -c "touch $WORLD/.probe && rm $WORLD/.probe" || fail "the service cannot write its world"
for probe in /etc/.zunar-probe /usr/.zunar-probe /var/.zunar-probe "$WORLD/tls/.probe" "$ROOT/.zunar-probe"; do
  as_unit touch "$probe" 2>/dev/null && fail "the service could write $probe"
done
as_unit cat "$WORLD/tls/server.key" >/dev/null || fail "the service cannot read its key"
as_unit cat "$WORLD/tls/ca.key" >/dev/null 2>&1 && fail "the service can read the CA's key"
[[ $(as_unit sh -c umask) == 0077 ]] || fail "the service's umask is not 0077"
nofile=$(sed -n 's/^LimitNOFILE=//p' "$unit")
hard=$(ulimit -Hn)
((nofile < hard)) && hard=$nofile
[[ $(as_unit sh -c 'ulimit -n' 2>/dev/null) == "$hard" ]] || fail "LimitNOFILE is not applied"
as_unit grep -q '^NoNewPrivs:[[:space:]]*1' /proc/self/status || fail "the service may gain privileges"
as_unit grep -q '^CapBnd:[[:space:]]*0*$' /proc/self/status || fail "the service keeps capabilities"
server_out=$(mktemp)
# Started directly (not through the function), so that $! is the server itself: the script execs.
# shellcheck disable=SC2086
"$ROOT/tests/package/run_under_unit.sh" "$unit" $exec_start >"$server_out" 2>"$ROOT/build/package-server.log" &
SERVER_PID=$!
for _ in $(seq 1 300); do
  grep -q '^listening ' "$server_out" && break
  kill -0 "$SERVER_PID" 2>/dev/null || { cat "$ROOT/build/package-server.log"; fail "the server did not start"; }
  sleep 0.1
done
url=$(sed -n 's/^listening //p' "$server_out" | head -1)
rm -f "$server_out"
[[ -n $url ]] || fail "the server reported no address"
port=${url##*:}
say "server at $url"

# 5. A new user's configuration for the packaged client.
USER_HOME=$(mktemp -d)
data=$USER_HOME/.local/share/zunar2
printf '%s\n' "$PASSWORD" | env -u XDG_DATA_HOME HOME="$USER_HOME" zunar-server install-client "$WORLD" \
  --package --port "$port" --customer "$CUSTOMER" || fail "install-client --package"
[[ $(stat -c %a "$data") == 700 ]] || fail "install-client made $data with mode $(stat -c %a "$data"), not 700"
[[ -f $data/zunar2.cfg && -f $data/zunar-ca.pem && -f $data/db/tervin.db3 ]] ||
  fail "install-client --package did not fill $data"
[[ ! -e $data/zunar2 ]] || fail "install-client --package copied the program"

# 6. The installed client, started from another folder.
source "$ROOT/scripts/virtual_display.sh"
start_virtual_display || fail "no free X display number"
(cd / && exec env -u XDG_DATA_HOME HOME="$USER_HOME" QTWEBENGINE_DISABLE_SANDBOX=1 zunar2 \
  >"$ROOT/build/package-client.log" 2>&1) &
CLIENT_PID=$!
say "waiting up to ${WAIT}s for the main window"
opened=0
for _ in $(seq 1 $((WAIT * 2))); do
  kill -0 "$CLIENT_PID" 2>/dev/null || { cat "$ROOT/build/package-client.log"; fail "the client ended"; }
  if grep -q 'OpenDBF:GetBasket' "$data/run.log" 2>/dev/null && main_window_open; then
    opened=1
    break
  fi
  sleep 0.5
done
mkdir -p "$ARTIFACTS"
sleep 3
screenshot "$ARTIFACTS/installed-client.png" || true
if ((!opened)); then
  [[ -f $data/run.log ]] && cat "$data/run.log"
  fail "the main window did not open (screenshot: $ARTIFACTS/installed-client.png)"
fi
grep -q 'Wersja aktualna :' "$data/run.log" || fail "run.log holds no version check"
grep -q 'OpenDBF:Stop' "$data/run.log" || fail "run.log shows no catalogue opened"
[[ -f $data/zunar.pid ]] || fail "no pid file in the data folder"
[[ -d $data/download && -d $data/db ]] || fail "no download and db folders in the data folder"
for f in zunar2.cfg zunar.pid run.log db download temp x0u0p update.zip; do
  for folder in /usr/bin /usr/share/zunar2; do
    [[ ! -e $folder/$f ]] || fail "the client wrote $folder/$f"
  done
done
say "main window open; run.log, pid file and folders in $data; screenshot $ARTIFACTS/installed-client.png"

# The customer orders a product of the published offer, as the client sends it: into the basket,
# then the basket confirmed as an order.
post() {
  curl -sS --fail-with-body --cacert "$WORLD/tls/ca.pem" -H 'Content-Type: application/json' \
    --data-binary "{\"dane\":{\"klient\":\"$CUSTOMER\",\"pass\":\"$PASSWORD\",$2}}" "$url$1"
}
post /ZAM2/ '"mg":"W1","kom":"","new":0,"ok":0,"sessionId":"","towary":{"uni":"000101","ilosc":"2","typdok":"0"}' \
  >/dev/null || fail "the order request was refused"
basket=$(post /LDO/ '"id":"KOSZYK","dataod":"20000101","datado":"20991231","langid":"PL"') || fail "no basket"
unidok=$(python3 -c 'import json,sys; print(json.load(sys.stdin)["dokument"][0]["unidok"])' <<<"$basket") ||
  fail "the basket holds no document: $basket"
confirmed=$(post /WSTAWOK2/ "\"unidok\":\"$unidok\",\"sessionId\":\"\"") || fail "the order was refused"
[[ $confirmed == *'"WSTAWOK2":true'* ]] || fail "the order was not confirmed: $confirmed"
ordered=$(runuser -u zunar-server -- sqlite3 "$WORLD/world.db3" \
  "SELECT count(*) FROM positions p JOIN documents d ON d.unidok = p.unidok WHERE d.klient = '$CUSTOMER' AND p.unitow = '000101'")
[[ $ordered -ge 1 ]] || fail "the order is not in the world"
say "customer $CUSTOMER ordered 000101 from the published offer"

# The ERP's side of the guide: stock and prices in, the order out once by its id, a backup while
# the service serves.
ERP=$(mktemp -d)
chmod 0755 "$ERP"
printf 'numer,mg,ilosc\n000101,W1,12\n' >"$ERP/stock.csv"
printf 'numer,cena\n000102,36.00\n' >"$ERP/prices.csv"
mkdir "$ERP/docs"
printf 'unidok,klient,rodzaj,mg,numer,data\n9000001,%s,FAK,W1,FV/1/2026,20261201\n' "$CUSTOMER" >"$ERP/docs/documents.csv"
printf 'unidok,towar,ilosc,netto,vat\n9000001,000101,2,21.50,23\n' >"$ERP/docs/positions.csv"
chmod -R a+rX "$ERP"
as_service() { runuser -u zunar-server -- zunar-server "$@"; }
as_service import "$WORLD" stock "$ERP/stock.csv" >/dev/null || fail "import stock"
as_service import "$WORLD" prices "$ERP/prices.csv" >/dev/null || fail "import prices"
as_service import "$WORLD" documents "$ERP/docs" >/dev/null || fail "import documents"
query() { runuser -u zunar-server -- sqlite3 "$WORLD/world.db3" "$1"; }
[[ $(query "SELECT ilosc FROM stock WHERE numer = '000101' AND mg = 'W1'") == 12* ]] || fail "the stock was not imported"
[[ $(query "SELECT cena FROM products WHERE numer = '000102'") == 36* ]] || fail "the price was not imported"
[[ $(query "SELECT count(*) FROM documents WHERE unidok = '9000001'") -eq 1 ]] || fail "the document was not imported"
printf 'numer,mg,ilosc\n000999,W1,1\n' >"$ERP/bad.csv"
chmod a+r "$ERP/bad.csv"
refusal=$(as_service import "$WORLD" stock "$ERP/bad.csv" 2>&1) && fail "an unknown product was imported"
[[ $refusal == *bad.csv:2:* ]] || fail "the refusal names no line: $refusal"
as_service export "$WORLD" orders --since 0 >"$ERP/orders.jsonl" 2>"$ERP/export.txt" || fail "export orders"
grep -q '"000101"' "$ERP/orders.jsonl" || fail "the order is not in the export: $(cat "$ERP/orders.jsonl")"
since=$(sed -n 's/.*--since \([0-9]*\).*/\1/p' "$ERP/export.txt")
[[ -n $since ]] || fail "the export says no next stamp: $(cat "$ERP/export.txt")"
[[ -z $(as_service export "$WORLD" orders --since "$since" 2>/dev/null) ]] || fail "the order was exported twice"
install -d -o zunar-server -m 0700 "$ERP/backup"
as_service backup "$WORLD" "$ERP/backup/world.db3" >/dev/null || fail "backup"
[[ $(sqlite3 "$ERP/backup/world.db3" "PRAGMA integrity_check") == ok ]] || fail "the backup is not whole"
[[ $(sqlite3 "$ERP/backup/world.db3" "SELECT count(*) FROM documents WHERE unidok = '9000001'") -eq 1 ]] ||
  fail "the backup lacks the imported document"
rm -rf "$ERP"
say "ERP: stock, prices and a document imported, a bad file refused by line, the order exported once, a backup taken"

# 7. A newer program announced: the system-wide client says the packages update it and downloads
#    nothing.
kill -TERM "$CLIENT_PID" 2>/dev/null || true
wait "$CLIENT_PID" 2>/dev/null || true
CLIENT_PID=""
# The published program carries this version; a newer one is announced through the world's setting,
# as a wholesaler's next release would be.
runuser -u zunar-server -- zunar-server publish-program "$WORLD" /usr/bin/zunar2 >/dev/null ||
  fail "publish-program"
runuser -u zunar-server -- sqlite3 "$WORLD/world.db3" \
  "UPDATE settings SET value = '9.9.9.9' WHERE key = 'program_version'" || fail "announcing version 9.9.9.9"
(cd / && exec env -u XDG_DATA_HOME HOME="$USER_HOME" QTWEBENGINE_DISABLE_SANDBOX=1 zunar2 \
  >"$ROOT/build/package-client-update.log" 2>&1) &
CLIENT_PID=$!
told=0
for _ in $(seq 1 $((WAIT * 2))); do
  kill -0 "$CLIENT_PID" 2>/dev/null || break
  if grep -q 'Aktualizacja przez pakiety systemu' "$data/run.log" 2>/dev/null; then told=1; break; fi
  sleep 0.5
done
sleep 2
screenshot "$ARTIFACTS/installed-client-newer-version.png" || true
((told)) || { cat "$data/run.log" 2>/dev/null || true; fail "the client did not say that the packages update it"; }
grep -q 'Nowa wersja :9.9.9.9' "$data/run.log" || fail "run.log does not name the new version"
kill -0 "$CLIENT_PID" 2>/dev/null || fail "the client ended instead of going on"
for f in "$data/update.zip" "$data/x0u0p" /usr/bin/update.zip /usr/bin/x0u0p; do
  [[ ! -e $f ]] || fail "the system-wide client began a self-update: $f"
done
say "newer version announced: the client refers to the system's packages and updates nothing"
say "passed"
