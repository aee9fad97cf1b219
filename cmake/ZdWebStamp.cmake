# Writes the service worker into the built page under the build's own name: the hash of what
# the page downloads, so that a new build replaces the cached one and an unchanged one does not.
#   cmake -DPAGE=<page folder> -DSOURCE=web/sw.js -P cmake/ZdWebStamp.cmake
set(parts "")
foreach(f index.html index.js index.wasm index.data index.worker.js manifest.webmanifest)
  if(EXISTS ${PAGE}/${f})
    file(SHA1 ${PAGE}/${f} h)
    string(APPEND parts "${h}")
  endif()
endforeach()
string(SHA1 build "${parts}")
string(SUBSTRING ${build} 0 16 build)
file(READ ${SOURCE} text)
string(REPLACE "@BUILD@" "${build}" text "${text}")
file(WRITE ${PAGE}/sw.js "${text}")
