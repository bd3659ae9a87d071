# Writes the page's service worker: its cache's version is made from the
# contents of the page's files, so every build that changes one of them
# has a cache of its own.
#   cmake -DPAGE_DIR=... -DTEMPLATE=... -DPAGE_FILES="a;b" -P service_worker.cmake
set(digests "")
set(listed "'./'")
foreach(page_file IN LISTS PAGE_FILES)
    file(SHA256 ${PAGE_DIR}/${page_file} digest)
    string(APPEND digests "${digest} ${page_file}\n")
    string(APPEND listed ", '${page_file}'")
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING ${version} 0 16 PAGE_VERSION)
set(PAGE_FILES ${listed})
configure_file(${TEMPLATE} ${PAGE_DIR}/service-worker.js @ONLY)
