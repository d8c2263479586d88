#!/usr/bin/env bash
# Checks that the source folders depend one way: a file includes headers of its own folder and
# of lower folders only, and the widget-free core (rtl, engine, lettura) includes no widget
# header. The core's tests (and the generated traffic they share) are held to the rules of
# the folder they test, so they keep running without widgets. Arguments: Qt include
# directories (default: the system's qt6 headers); the widget modules' header names are read
# from their QtWidgets, QtCharts, ... subfolders.
# Prints every offending line and fails when there is one.
set -euo pipefail
cd "$(dirname "$0")/.."

# Rank of each folder; a folder may include only folders of lower rank, or itself.
declare -A rango=([rtl]=0 [engine]=1 [lettura]=2 [componenti]=3 [import]=4 [maps]=4 [windows]=4 [app]=5)
nucleo="rtl engine lettura"
# Test folders of the core and the source folder whose rules each follows.
declare -A prove=([tests/rtl]=rtl [tests/engine]=engine [tests/lettura]=lettura [tests/supporto]=engine)

cartelle_qt=("$@")
[ ${#cartelle_qt[@]} -gt 0 ] || cartelle_qt=(/usr/include/*/qt6 /usr/include/qt6)
moduli_widget="QtWidgets QtCharts QtOpenGLWidgets QtPrintSupport"
declare -A widget=()
for c in "${cartelle_qt[@]}"; do
  for m in $moduli_widget; do
    for d in "$c/$m" "$c"; do
      [ "${d##*/}" = "$m" ] && [ -d "$d" ] || continue
      for h in "$d"/Q*; do
        [ -e "$h" ] && widget[${h##*/}]=1
      done
    done
  done
done
if [ ${#widget[@]} -eq 0 ]; then
  echo "strati: no QtWidgets headers found in: ${cartelle_qt[*]}" >&2
  exit 2
fi

errori=0
segnala() { echo "$1: $2"; errori=$((errori + 1)); }

# Checks every include of the files under a path by the rules of the folder given.
controlla() {
  local percorso=$1 cartella=$2 riga file resto incluso altra nome modulo
  while IFS= read -r riga; do
    file=${riga%%:*} resto=${riga#*:}; resto=${resto#*:}
    if [[ $resto =~ \#[[:space:]]*include[[:space:]]*\"([^\"]+)\" ]]; then
      incluso=${BASH_REMATCH[1]}
      case $incluso in ../*|*/../*) segnala "$file" "relative path out of the folder: $incluso"; continue ;; esac
      [[ $incluso == */* ]] || continue   # the folder's own header
      altra=${incluso%%/*}
      [ "$altra" = "$cartella" ] && continue
      if [ -z "${rango[$altra]+x}" ]; then
        segnala "$file" "includes $incluso from a folder with no rank"
      elif [ "${rango[$altra]}" -ge "${rango[$cartella]}" ]; then
        segnala "$file" "$cartella includes $incluso from a folder not below it"
      fi
    elif [[ " $nucleo " == *" $cartella "* && $resto =~ \#[[:space:]]*include[[:space:]]*\<([^\>]+)\> ]]; then
      incluso=${BASH_REMATCH[1]}
      nome=${incluso##*/}
      modulo=${incluso%%/*}
      if [[ -n "${widget[$nome]+x}" || ( $incluso == */* && " $moduli_widget " == *" $modulo "* ) ]]; then
        segnala "$file" "widget-free $cartella includes the widget header <$incluso>"
      fi
    fi
  done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include' "$percorso" || true)
}

for cartella in "${!rango[@]}"; do
  [ -d "src/$cartella" ] || continue
  controlla "src/$cartella" "$cartella"
done
for percorso in "${!prove[@]}"; do
  [ -d "$percorso" ] || continue
  controlla "$percorso" "${prove[$percorso]}"
done

if [ "$errori" -gt 0 ]; then
  echo "strati: $errori include(s) against the layering" >&2
  exit 1
fi
echo "strati: every include follows the layering"
