add_compile_options(-Wall -Wextra -Wpedantic)
if(MIXTALK_WERROR)
  add_compile_options(-Werror)
endif()

if(MIXTALK_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# Signals and slots are spelled Q_SIGNALS and Q_EMIT, so names such as "emit" stay free.
add_compile_definitions(QT_NO_KEYWORDS)

if(MIXTALK_FUZZ)
  # the libraries carry the fuzzer's coverage counters too, so it sees into the parsers
  # undefined behaviour stops the run, so the fuzzer counts it as a finding
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
