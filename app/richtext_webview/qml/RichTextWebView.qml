// The rich-text editor: the page of the current load, under a cover of the shell colour until the page has
// painted, or the failure placeholder with Retry.
import QtQuick
import Korvella.Design
import Korvella.RichTextWebView

FocusScope {
    id: root
    property color shellBackgroundColor: Theme.tokens.colors.background01
    property string titlePlaceholder: ""
    property string placeholder: ""
    property bool useDesktopLayout: true
    property bool showCloseButton: false
    property var visibleInsertActions: []
    // The client's own emoji drawn by name.
    property bool builtInEmoji: false
    // Opens on a page loaded beforehand when one is ready, and leaves a fresh one loading on closing.
    property bool keepSpare: false
    readonly property alias surface: surface
    readonly property bool editorReady: surface.editorReady
    readonly property bool failed: surface.failed
    signal ready()
    signal error(string message)

    // The page takes the keyboard itself; the area never does while an overlay holds the gate.
    activeFocusOnTab: false

    RichTextWebViewSurface {
        id: surface
        anchors.fill: parent
        visible: !failed
        shellBackgroundColor: root.shellBackgroundColor
        titlePlaceholder: root.titlePlaceholder
        placeholder: root.placeholder
        useDesktopLayout: root.useDesktopLayout
        showCloseButton: root.showCloseButton
        visibleInsertActions: root.visibleInsertActions
        builtInEmoji: root.builtInEmoji
        keepSpare: root.keepSpare
        darkTheme: root.Theme.dark
        focus: !focusBlocked
        onReady: root.ready()
        onError: message => root.error(message)
    }

    // Hides the browser's blank first paint.
    Rectangle {
        objectName: "richtext-shell-paint-cover"
        anchors.fill: parent
        visible: surface.coverShown && !surface.failed
        color: root.shellBackgroundColor
    }

    Loader {
        anchors.fill: parent
        active: surface.failed
        sourceComponent: RichTextWebViewFailedPlaceholder {
            backgroundColor: root.shellBackgroundColor
            text: surface.failureText
            retryOffered: surface.retryOffered
            onRetry: surface.retry()
        }
    }
}
