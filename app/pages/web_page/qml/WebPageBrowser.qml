// The browser of the in-app web page: no bridge, no runtime, links opening in new windows stay in this view.
import QtQuick
import QtWebEngine

WebEngineView {
    id: view
    objectName: "webPageBrowser"
    property bool failed: false
    signal finished()

    onLoadingChanged: function(info) {
        if (info.status === WebEngineView.LoadSucceededStatus) {
            view.failed = false
            view.finished()
        } else if (info.status === WebEngineView.LoadFailedStatus && info.errorCode !== -3) {
            // -3 is a load given up for the next one, not a failure.
            view.failed = true
        }
    }
    onNewWindowRequested: function(request) {
        const url = request.requestedUrl.toString()
        if (/^https?:\/\//i.test(url)) view.url = request.requestedUrl
    }
}
