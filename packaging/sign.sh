#!/usr/bin/env bash
# Signs one Windows program in place: sign.sh FILE [DESCRIPTION]. The
# certificate and key are the PEM files named by KRVL_SIGN_CERT and
# KRVL_SIGN_KEY (KRVL_SIGN_PASS for an encrypted key); SHA-256, no timestamp.
set -euo pipefail
file=$1
signed="$file.signed"
args=(sign -certs "$KRVL_SIGN_CERT" -key "$KRVL_SIGN_KEY" -h sha256)
[ -n "${2:-}" ] && args+=(-n "$2")
[ -n "${KRVL_SIGN_PASS:-}" ] && args+=(-pass "$KRVL_SIGN_PASS")
rm -f "$signed"
osslsigncode "${args[@]}" -in "$file" -out "$signed" >/dev/null
mv -f "$signed" "$file"
