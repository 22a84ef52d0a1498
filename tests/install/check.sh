#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks of what the build installs and packages, one per CTest test.
# Usage: check.sh MODE SOURCE_DIR BUILD_DIR WORK_DIR MULTIARCH
#   install             cmake --install into WORK_DIR/prefix (the default layout)
#   find-package        build and run the consumer with find_package against it
#   pkg-config          the same with pkg-config
#   multiarch           configure, build and install with Debian's layout
#                       (prefix /usr, libdir lib/MULTIARCH) into a DESTDIR
#   multiarch-consumers both consumers against that DESTDIR
#   deb                 cpack -G DEB from the multiarch build: both packages
#                       unpacked with dpkg-deb -x into a scratch root, the
#                       program run from it, both consumers built against it
#   manual              the manual page renders without warnings
set -euo pipefail
mode=$1 source=$2 build=$3 work=$4 multiarch=${5:-x86_64-linux-gnu}
here=$(cd "$(dirname "$0")" && pwd)
consumer_output='[consumer]      loan|  71.08  |'

fail() { echo "check.sh $mode: $*" >&2; exit 1; }

expect_output() {
    local got
    got=$("$@")
    [ "$got" = "$consumer_output" ] || fail "consumer printed '$got', not '$consumer_output'"
}

# Builds the consumer both ways against an installed tree: ROOT PKGCONFIG_DIR NAME
build_consumers() {
    local root=$1 pcdir=$2 name=$3 flags
    rm -rf "$work/$name-find-package"
    cmake -S "$here/consumer" -B "$work/$name-find-package" -DCMAKE_PREFIX_PATH="$root" >/dev/null
    cmake --build "$work/$name-find-package" >/dev/null
    expect_output "$work/$name-find-package/consumer"
    [ -f "$pcdir/console-io-utility.pc" ] || fail "no .pc file in $pcdir"
    flags=$(PKG_CONFIG_PATH="$pcdir" pkg-config --cflags --libs console-io-utility)
    mkdir -p "$work/$name-pkg-config"
    # shellcheck disable=SC2086 # the flags are words
    c++ -std=c++17 "$here/consumer/main.cpp" "$here/consumer/own_print.cpp" $flags -o "$work/$name-pkg-config/consumer"
    expect_output "$work/$name-pkg-config/consumer"
}

case $mode in
install)
    rm -rf "$work/prefix"
    cmake --install "$build" --prefix "$work/prefix" >/dev/null
    for file in bin/monthly_payment lib/libConsole_IO_Utility.a include/Console_IO_Utility.h \
                lib/cmake/ConsoleIOUtility/ConsoleIOUtilityConfig.cmake \
                lib/cmake/ConsoleIOUtility/ConsoleIOUtilityConfigVersion.cmake \
                lib/cmake/ConsoleIOUtility/ConsoleIOUtilityTargets.cmake \
                lib/pkgconfig/console-io-utility.pc share/man/man1/monthly_payment.1.gz \
                share/doc/monthly-payment/copyright share/doc/monthly-payment/changelog.gz; do
        [ -f "$work/prefix/$file" ] || fail "$file is not installed"
    done
    ;;
find-package|pkg-config)
    build_consumers "$work/prefix" "$work/prefix/lib/pkgconfig" "$mode"
    ;;
multiarch)
    rm -rf "$work/multiarch" "$work/multiarch-root"
    cmake -S "$source" -B "$work/multiarch" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
          -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_LIBDIR="lib/$multiarch" >/dev/null
    cmake --build "$work/multiarch" -j2 >/dev/null
    DESTDIR="$work/multiarch-root" cmake --install "$work/multiarch" >/dev/null
    ;;
multiarch-consumers)
    build_consumers "$work/multiarch-root/usr" "$work/multiarch-root/usr/lib/$multiarch/pkgconfig" \
                    multiarch
    ;;
deb)
    rm -rf "$work/deb"
    (cd "$work/multiarch" && cpack -G DEB -B "$work/deb" >/dev/null)
    program=$(ls "$work"/deb/monthly-payment_*.deb)
    library=$(ls "$work"/deb/libconsole-io-utility-dev_*.deb)
    program_files=$(dpkg-deb -c "$program")
    library_files=$(dpkg-deb -c "$library")
    for file in ./usr/bin/monthly_payment ./usr/share/man/man1/monthly_payment.1.gz \
                ./usr/share/doc/monthly-payment/copyright; do
        grep -q " $file\$" <<<"$program_files" || fail "$file is not in $program"
    done
    for file in "./usr/lib/$multiarch/libConsole_IO_Utility.a" ./usr/include/Console_IO_Utility.h \
                "./usr/lib/$multiarch/cmake/ConsoleIOUtility/ConsoleIOUtilityConfig.cmake" \
                "./usr/lib/$multiarch/pkgconfig/console-io-utility.pc" \
                ./usr/share/doc/libconsole-io-utility-dev/copyright; do
        grep -q " $file\$" <<<"$library_files" || fail "$file is not in $library"
    done
    ! grep -q 'include/' <<<"$program_files" || fail "the header is in $program"
    dpkg-deb -x "$program" "$work/deb/root"
    dpkg-deb -x "$library" "$work/deb/root"
    report=$(printf '900\n100\n12\n1\n' | "$work/deb/root/usr/bin/monthly_payment" | tail -n 20)
    [ "$report" = "$(cat "$here/first_worked_example.report")" ] || fail "unexpected report: $report"
    build_consumers "$work/deb/root/usr" "$work/deb/root/usr/lib/$multiarch/pkgconfig" deb
    ;;
manual)
    warnings=$(groff -ww -z -man "$build/monthly_payment.1" 2>&1)
    [ -z "$warnings" ] || fail "$warnings"
    ;;
*)
    fail "unknown mode"
    ;;
esac
