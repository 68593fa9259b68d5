# Embeds every file under a data folder into a static library. Text files (UTF-8 in the
# repository) are converted to GBK bytes by the embed_data tool; files ending in ".bin" or ".gif" are
# embedded as they are. Lookup: embedded_data("chars/pinyin_table.txt") in data_access.h.
function(lancheng_embed_data target data_dir)
  add_executable(embed_data ${CMAKE_CURRENT_SOURCE_DIR}/cmake/embed_data.cpp)
  target_compile_features(embed_data PRIVATE cxx_std_20)

  file(GLOB_RECURSE files CONFIGURE_DEPENDS RELATIVE ${data_dir} ${data_dir}/*)
  list(FILTER files EXCLUDE REGEX "(^|/)README[^/]*$")
  # Compressed corpora are turned into databases by their own build steps, not embedded.
  list(FILTER files EXCLUDE REGEX "\\.xz$")
  list(SORT files)
  set(out_dir ${CMAKE_CURRENT_BINARY_DIR}/embedded)
  set(generated)
  set(decls "")
  set(entries "")
  set(i 0)
  foreach(rel IN LISTS files)
    set(sym lc_embedded_${i})
    set(out ${out_dir}/${sym}.cpp)
    set(mode gbk)
    if(rel MATCHES "\\.(bin|gif)$")
      set(mode raw)
    endif()
    add_custom_command(OUTPUT ${out}
      COMMAND embed_data ${mode} ${data_dir}/${rel} ${out} ${sym}
      DEPENDS embed_data ${data_dir}/${rel}
      COMMENT "Embedding data/${rel}" VERBATIM)
    list(APPEND generated ${out})
    string(APPEND decls "extern const unsigned char ${sym}[];\nextern const std::size_t ${sym}_size;\n")
    string(APPEND entries "    {\"${rel}\", ${sym}, &${sym}_size},\n")
    math(EXPR i "${i} + 1")
  endforeach()
  configure_file(${CMAKE_CURRENT_SOURCE_DIR}/cmake/embedded_index.cpp.in ${out_dir}/embedded_index.cpp @ONLY)
  add_library(${target} STATIC ${generated} ${out_dir}/embedded_index.cpp)
  target_compile_features(${target} PRIVATE cxx_std_20)
  target_include_directories(${target} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
endfunction()
