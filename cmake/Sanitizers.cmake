# Sanitizer variants of a library for the native tests: <name> (plain),
# <name>_asan (AddressSanitizer) and <name>_tsan (ThreadSanitizer). The Win32
# tree builds the plain variant only.
set(CORVANE_VARIANTS plain)
if(NOT WIN32)
    list(APPEND CORVANE_VARIANTS address thread)
endif()
set(CORVANE_SANITIZE_address -fsanitize=address -fno-omit-frame-pointer)
set(CORVANE_SANITIZE_thread -fsanitize=thread)

# corvane_variant_suffix(<variant> <out>): "" for plain, "_asan", "_tsan".
function(corvane_variant_suffix variant out)
    if(variant STREQUAL address)
        set(${out} _asan PARENT_SCOPE)
    elseif(variant STREQUAL thread)
        set(${out} _tsan PARENT_SCOPE)
    else()
        set(${out} "" PARENT_SCOPE)
    endif()
endfunction()

# corvane_sanitize(<target> <variant>): the target and what links it are
# compiled and linked with the variant's sanitizer.
function(corvane_sanitize target variant)
    if(NOT variant STREQUAL plain)
        target_compile_options(${target} PUBLIC ${CORVANE_SANITIZE_${variant}})
        target_link_options(${target} PUBLIC ${CORVANE_SANITIZE_${variant}})
    endif()
endfunction()
