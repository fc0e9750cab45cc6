// Opens a video on a page of its own over the whole window: the window goes full screen and the display stays
// on until the page closes.
import QtQuick
import QtQuick.Window
import Korvella.Design

QtObject {
    id: utils
    property var controller: null
    property real videoWidth: 0
    property real videoHeight: 0
    // What the page prefers by the video's pixel size; nothing turns a desktop screen.
    property var preferredOrientations: []
    property var page: null
    property var window: null
    property int previousVisibility: Window.Windowed
    readonly property bool shown: page !== null
    property VideoWakeLock wakeLock: VideoWakeLock {}
    signal closed()

    // Made when first needed: the page holds a player whose controls make these utilities.
    property Component pageComponent: null

    function pushFullScreenWidget(caller) {
        if (page !== null || !controller) return
        const win = caller.Window.window
        const host = UiHost.installed ? UiHost.layer.modalLayer : (win ? win.contentItem : null)
        if (!host) return
        if (!pageComponent)
            pageComponent = Qt.createComponent("qrc:/qt-project.org/imports/Korvella/Design/VideoFullScreenPage.qml")
        if (pageComponent.status !== Component.Ready) {
            console.warn("video: " + pageComponent.errorString())
            return
        }
        onEnterFullscreen()
        wakeLock.enable()
        requestFullScreen(win)
        page = pageComponent.createObject(host, { controller: controller, videoWidth: videoWidth,
                                                  videoHeight: videoHeight, utils: utils })
        if (UiHost.installed) UiHost.pushModal(page)
        page.forceActiveFocus()
    }
    function onEnterFullscreen() {
        preferredOrientations = VideoRules.fullScreenOrientations(controller.videoWidth, controller.videoHeight)
    }
    function requestFullScreen(win) {
        window = win
        if (!win || !Theme.isDesktop) return
        previousVisibility = win.visibility
        win.visibility = Window.FullScreen
    }
    function exitFullscreen() {
        if (window && Theme.isDesktop)
            window.visibility = previousVisibility === Window.FullScreen ? Window.Windowed : previousVisibility
        window = null
        wakeLock.disable()
    }
    // The page's own close (its button or Escape).
    function close() {
        if (page === null) return
        const p = page
        page = null
        UiHost.removeModal(p)
        p.visible = false
        p.destroy()
        exitFullscreen()
        closed()
    }
    // Escape on the window's modal stack took the page off.
    property Connections popped: Connections {
        target: UiHost
        function onModalPopped(item) {
            if (item !== utils.page || item === null) return
            utils.page = null
            utils.exitFullscreen()
            utils.closed()
        }
    }
    Component.onDestruction: close()
}
