// The browser of the mini-program page: the post-message shim, the bridge and the runtime in every document
// of the top frame, the page's web channel, and the scripts the page's model asks to run.
import QtQuick
import QtWebEngine
import QtWebChannel

WebEngineView {
    id: view
    objectName: "miniProgramBrowser"
    property var pageModel: null
    property bool failed: false
    signal finished()

    WebChannel { id: channel }

    function start(model) {
        view.pageModel = model
        channel.registerObjects({ "korvellaHost": model.endpoint })
        view.webChannel = channel
        const names = ["korvella-post-message", "korvella-bridge", "korvella-runtime"]
        const sources = model.documentScripts()
        for (let i = 0; i < sources.length; ++i) {
            const script = WebEngine.script()
            script.name = names[i]
            script.sourceCode = sources[i]
            script.injectionPoint = WebEngineScript.DocumentCreation
            script.worldId = WebEngineScript.MainWorld
            script.runsOnSubFrames = false
            view.userScripts.insert(script)
        }
        view.url = model.url
    }

    onLoadingChanged: function(info) {
        if (info.status === WebEngineView.LoadSucceededStatus) {
            view.failed = false
            view.finished()
        } else if (info.status === WebEngineView.LoadFailedStatus && info.errorCode !== -3) {
            // -3 is a load given up for the next one, not a failure.
            view.failed = true
        }
    }
    Connections {
        target: view.pageModel
        function onScriptRequested(id, source) {
            if (id < 0) view.runJavaScript(source)
            else view.runJavaScript(source, function(result) { view.pageModel.scriptFinished(id, result) })
        }
        function onGoBackRequested() { view.goBack() }
    }
}
