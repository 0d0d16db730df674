# Writes OUT, a source defining SEAL_FUNCTION() to return the size and the MD5 checksum of the
# plugin file PLUGIN as the build made it: the program checks the file against them before it
# opens it.
file(SIZE "${PLUGIN}" size)
file(MD5 "${PLUGIN}" md5)
set(text "// Made by the build from ${PLUGIN}.
#include \"platform/PluginFile.h\"

PluginFile::Seal ${SEAL_FUNCTION}() {
    return {${size}, QByteArrayLiteral(\"${md5}\")};
}
")
set(previous "")
if(EXISTS "${OUT}")
    file(READ "${OUT}" previous)
endif()
if(NOT previous STREQUAL text)
    file(WRITE "${OUT}" "${text}")
endif()
