# The author's credits, in one place: the main window, the about window, the printed sheet's
# footer and the package metadata (CPack, the AppStream metainfo, the Debian copyright file) all
# take them from here at configure time. The values are placeholders that name nobody; a
# distributor puts the real author's here and nowhere else.

set(MENSOLIN_AUTHOR "Dr Auteur Exemple")
set(MENSOLIN_AUTHOR_TITLE "Médecin spécialiste")
# The about window shows them one at a time in a strip of one line; each must fit it at the
# strip's font (tests/Propos/tst_credits.cpp measures them).
set(MENSOLIN_AUTHOR_CREDENTIALS
    "Docteur en médecine, faculté de médecine de Ville"
    "Diplôme d'études spécialisées de la spécialité"
    "Diplôme universitaire de pharmacologie clinique"
    "Ancien interne des hôpitaux de Ville"
    "Ancien chef de clinique - assistant des hôpitaux"
    "Ancien assistant hospitalo-universitaire"
    "Attestation d'études approfondies & de recherche clinique"
    "Diplôme interuniversitaire de cancérologie"
    "Membre de la société savante de la spécialité")
set(MENSOLIN_WEB_URL "https://www.example.org/")
set(MENSOLIN_EMAIL "contact@example.org")
set(MENSOLIN_COPYRIGHT_YEAR 2024)
set(MENSOLIN_COPYRIGHT_HOLDER "Exemple Santé")
set(MENSOLIN_VERSION_LINE
    "Version ${PROJECT_VERSION}, © ${MENSOLIN_COPYRIGHT_YEAR} ${MENSOLIN_COPYRIGHT_HOLDER}, tous droits réservés")

# `out` receives `text` with the characters XML gives a meaning to written as entities.
function(mensolin_xml_escape out text)
    string(REPLACE "&" "&amp;" text "${text}")
    string(REPLACE "<" "&lt;" text "${text}")
    string(REPLACE ">" "&gt;" text "${text}")
    string(REPLACE "\"" "&quot;" text "${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

# `out` receives `text` as the inside of a C++ string literal.
function(mensolin_c_escape out text)
    string(REPLACE "\\" "\\\\" text "${text}")
    string(REPLACE "\"" "\\\"" text "${text}")
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Sets, in the caller's scope, CREDITS_XML_<NAME> for each credit (the credentials as a run of
# <string> elements, the inside of a Qt Designer string list) and CREDITS_C_<NAME> (the
# credentials as a list of C++ string literals), for configure_file.
macro(mensolin_credit_variables)
    foreach(credit AUTHOR AUTHOR_TITLE WEB_URL EMAIL VERSION_LINE COPYRIGHT_YEAR COPYRIGHT_HOLDER)
        mensolin_xml_escape(CREDITS_XML_${credit} "${MENSOLIN_${credit}}")
        mensolin_c_escape(CREDITS_C_${credit} "${MENSOLIN_${credit}}")
    endforeach()
    set(CREDITS_XML_CREDENTIALS "")
    set(CREDITS_C_CREDENTIALS "")
    foreach(line IN LISTS MENSOLIN_AUTHOR_CREDENTIALS)
        mensolin_xml_escape(xml_line "${line}")
        mensolin_c_escape(c_line "${line}")
        string(APPEND CREDITS_XML_CREDENTIALS "<string>${xml_line}</string>")
        string(APPEND CREDITS_C_CREDENTIALS "\"${c_line}\", ")
    endforeach()
endmacro()

# The form `form` of `target` with its @CREDITS_XML_...@ placeholders filled in: the form in the
# source folder holds no credit of its own, so it cannot drift from this file. The filled-in
# copy goes through uic by hand, since the automatic one would take the source folder's.
function(mensolin_form_with_credits target form)
    mensolin_credit_variables()
    set(filled ${CMAKE_CURRENT_BINARY_DIR}/forms/${form})
    configure_file(${CMAKE_CURRENT_SOURCE_DIR}/${form} ${filled} @ONLY)
    set_target_properties(${target} PROPERTIES AUTOUIC OFF)
    # A build tree configured before the credits were filled in still holds the automatic
    # header, which is earlier on the include path; it must not win over the filled-in one.
    get_filename_component(form_name ${form} NAME_WE)
    file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/include/ui_${form_name}.h)
    qt_wrap_ui(form_header ${filled})
    target_sources(${target} PRIVATE ${form_header})
    target_include_directories(${target} PUBLIC ${CMAKE_CURRENT_BINARY_DIR})
endfunction()
