# Writes a C++ source holding text files as string constants, so the shaders are edited as
# files of their own and still built into the binary. Run as a script:
#   cmake -DOUT=<source.cpp> -DNAMESPACE=<namespace> -DINPUTS=<a.glsl|b.glsl> -P EmbedText.cmake
# (INPUTS separated by '|'). Each file becomes `const char k<Name>[]`, the name from the file's
# name without its last extension, each dot- or underscore-separated part capitalised:
# mesh.vert.glsl gives kMeshVert.
string(REPLACE "|" ";" inputs "${INPUTS}")
set(body "// Made by cmake/EmbedText.cmake from the files it names; edit those, not this.\n")
string(APPEND body "namespace ${NAMESPACE} {\n")
foreach(path IN LISTS inputs)
  get_filename_component(file "${path}" NAME)
  string(REGEX REPLACE "\\.[^.]*$" "" stem "${file}")
  string(REGEX REPLACE "[._]" ";" parts "${stem}")
  set(name "k")
  foreach(part IN LISTS parts)
    string(SUBSTRING "${part}" 0 1 first)
    string(TOUPPER "${first}" first)
    string(SUBSTRING "${part}" 1 -1 rest)
    string(APPEND name "${first}${rest}")
  endforeach()
  file(READ "${path}" text)
  # The raw literal ends at its marker, so a file must not hold it.
  string(FIND "${text}" ")embedded\"" marker)
  if(NOT marker EQUAL -1)
    message(FATAL_ERROR "${path} holds )embedded\", the end of the raw string it is embedded in")
  endif()
  string(APPEND body "// ${file}\nextern const char ${name}[];\nconst char ${name}[] = R\"embedded(${text})embedded\";\n")
endforeach()
string(APPEND body "}  // namespace ${NAMESPACE}\n")
file(WRITE "${OUT}" "${body}")
