# The QR encoder is a dependency, never committed: the C++ file of Debian's
# source package qr-code-generator (MIT), fetched with apt at configure time,
# checked against the pinned sha256 and compiled as the static library qr_encoder.
set(KRVL_QR_ENCODER_SHA256 2ec0a4d33d6f521c942eeaf473d42d5fe139abcfa57d2beffe10c5cf7d34ae60)
# Shared by the native, fuzz and Windows trees, so a rebuild never refetches.
set(KRVL_DEPS_DIR ${CMAKE_SOURCE_DIR}/build/deps CACHE PATH "Cache of fetched dependencies")

set(qr_cache ${KRVL_DEPS_DIR}/qr-code-generator)
file(MAKE_DIRECTORY ${qr_cache})
file(LOCK ${qr_cache}/.lock GUARD FILE TIMEOUT 600)

function(krvl_find_qr_tarball out)
  file(GLOB found ${qr_cache}/qr-code-generator_*.orig.tar.*)
  set(result "")
  foreach(f ${found})
    file(SHA256 ${f} sum)
    if(sum STREQUAL KRVL_QR_ENCODER_SHA256)
      set(result ${f})
    endif()
  endforeach()
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

krvl_find_qr_tarball(qr_tarball)
if(NOT qr_tarball)
  message(STATUS "Fetching the QR encoder (Debian source package qr-code-generator) with apt-get source")
  execute_process(
    COMMAND bash ${CMAKE_SOURCE_DIR}/cmake/fetch-qr-encoder.sh ${qr_cache}/apt ${qr_cache}
    RESULT_VARIABLE fetch_result OUTPUT_VARIABLE fetch_log ERROR_VARIABLE fetch_log)
  krvl_find_qr_tarball(qr_tarball)
  if(NOT qr_tarball)
    file(GLOB wrong ${qr_cache}/qr-code-generator_*.orig.tar.*)
    if(wrong)
      set(why "the downloaded tarball (${wrong}) does not match the pinned sha256 ${KRVL_QR_ENCODER_SHA256} in cmake/QrEncoder.cmake; if Debian ships a new upstream version, review it and update the pin")
    else()
      set(why "apt-get source failed (exit ${fetch_result}). Check that this machine reaches the Debian archive named in /etc/apt/sources.list or /etc/apt/sources.list.d (the build derives its own deb-src entries from them) and that dpkg-dev is installed (scripts/setup.sh installs it)")
    endif()
    message(FATAL_ERROR "The QR encoder could not be fetched: ${why}.\n"
      "Alternatively put qr-code-generator_1.8.0.orig.tar.gz (sha256 ${KRVL_QR_ENCODER_SHA256}) into ${qr_cache} and configure again.\n"
      "apt output:\n${fetch_log}")
  endif()
endif()

set(qr_src ${CMAKE_BINARY_DIR}/ext/qr-encoder)
if(NOT EXISTS ${qr_src}/qrcodegen.cpp OR ${qr_tarball} IS_NEWER_THAN ${qr_src}/qrcodegen.cpp)
  file(REMOVE_RECURSE ${qr_src} ${qr_src}-unpack)
  file(ARCHIVE_EXTRACT INPUT ${qr_tarball} DESTINATION ${qr_src}-unpack
    PATTERNS */cpp/qrcodegen.cpp */cpp/qrcodegen.hpp)
  file(GLOB_RECURSE unpacked ${qr_src}-unpack/*/cpp/qrcodegen.*)
  file(COPY ${unpacked} DESTINATION ${qr_src})
  file(REMOVE_RECURSE ${qr_src}-unpack)
endif()
file(LOCK ${qr_cache}/.lock RELEASE)

add_library(qr_encoder STATIC ${qr_src}/qrcodegen.cpp)
target_include_directories(qr_encoder SYSTEM PUBLIC ${qr_src})
# Not our code: its warnings are not ours to fix.
target_compile_options(qr_encoder PRIVATE -w)
