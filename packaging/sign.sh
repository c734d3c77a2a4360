#!/usr/bin/env bash
# Signs one Windows program in place: sign.sh FILE DESCRIPTION NAME.
# With KRVL_SIGN_CERT and KRVL_SIGN_KEY (PEM; KRVL_SIGN_PASS for an encrypted
# key) it signs: SHA-256, no timestamp, the signing time SOURCE_DATE_EPOCH,
# so one key signs one file the same way every time; the signature is kept as
# KRVL_SIGNATURE_OUT/NAME.p7s when that is set. With KRVL_SIGNATURES it
# attaches KRVL_SIGNATURES/NAME.p7s instead, as kept by a signed build.
set -euo pipefail
file=$1
description=$2
name=$3
signed="$file.signed"
rm -f "$signed"
if [ -n "${KRVL_SIGNATURES:-}" ]; then
  # osslsigncode checks the chain before attaching; trust is not the question
  # here (the rebuilt files' sums are), so the signature's own certificates
  # count as anchors beside the system's.
  signature=$KRVL_SIGNATURES/$name.p7s
  anchors=$(mktemp)
  trap 'rm -f "$anchors"' EXIT
  { cat /etc/ssl/certs/ca-certificates.crt 2>/dev/null || true
    openssl pkcs7 -inform DER -in "$signature" -print_certs; } >"$anchors"
  osslsigncode attach-signature -sigin "$signature" -CAfile "$anchors" -in "$file" -out "$signed" >/dev/null
else
  args=(sign -certs "$KRVL_SIGN_CERT" -key "$KRVL_SIGN_KEY" -h sha256 -time "$SOURCE_DATE_EPOCH")
  if [ -n "$description" ]; then args+=(-n "$description"); fi
  if [ -n "${KRVL_SIGN_PASS:-}" ]; then args+=(-pass "$KRVL_SIGN_PASS"); fi
  osslsigncode "${args[@]}" -in "$file" -out "$signed" >/dev/null
  if [ -n "${KRVL_SIGNATURE_OUT:-}" ]; then
    mkdir -p "$KRVL_SIGNATURE_OUT"
    osslsigncode extract-signature -in "$signed" -out "$KRVL_SIGNATURE_OUT/$name.p7s" >/dev/null
  fi
fi
mv -f "$signed" "$file"
