# The layers point one way (app -> satz -> kern -> plattform), and the build holds them to it:
# a library sees only its own folder and those of the libraries it links. Each library's folder
# is linked into an include root of its own under the build folder, so that "kern/..." is found
# from kern and from the layers above it, and "app/..." from nothing below app.
function(zandorel_einbinden name ordner)
  file(RELATIVE_PATH relativ ${CMAKE_SOURCE_DIR} ${ordner})
  set(wurzel ${CMAKE_BINARY_DIR}/schichten/${name})
  get_filename_component(eltern ${wurzel}/${relativ} DIRECTORY)
  file(MAKE_DIRECTORY ${eltern})
  file(CREATE_LINK ${ordner} ${wurzel}/${relativ} SYMBOLIC)
  zandorel_sichtbarkeit(${name} sichtbarkeit)
  target_include_directories(${name} ${sichtbarkeit} ${wurzel})
endfunction()

# Every folder's sources are picked up by glob, so that adding a module needs no edit here.
function(zandorel_bibliothek name ordner)
  file(GLOB_RECURSE quellen CONFIGURE_DEPENDS "${ordner}/*.cpp")
  list(FILTER quellen EXCLUDE REGEX "/main\\.cpp$")
  if(quellen)
    add_library(${name} STATIC ${quellen})
  else()
    add_library(${name} INTERFACE)
  endif()
  zandorel_einbinden(${name} ${ordner})
endfunction()

# The visibility keyword that fits the library, static or header-only.
function(zandorel_sichtbarkeit name ergebnis)
  get_target_property(art ${name} TYPE)
  if(art STREQUAL "INTERFACE_LIBRARY")
    set(${ergebnis} INTERFACE PARENT_SCOPE)
  else()
    set(${ergebnis} PUBLIC PARENT_SCOPE)
  endif()
endfunction()

function(zandorel_verknuepfen name)
  zandorel_sichtbarkeit(${name} sichtbarkeit)
  target_link_libraries(${name} ${sichtbarkeit} ${ARGN})
endfunction()

# The typesetting service beside the programs of a build folder, so that they find it next to
# themselves (and tools/run and the tests find it without any setting).
function(zandorel_satzdienst_daneben ordner)
  file(MAKE_DIRECTORY ${ordner})
  file(CREATE_LINK ${CMAKE_SOURCE_DIR}/plattform/typst_dienst ${ordner}/typst_dienst SYMBOLIC)
endfunction()
