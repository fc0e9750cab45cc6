// The page stack: one page per entry of the router's configuration, bottom
// first. Pages below a full page are not drawn; dialogs show the pages below.
import QtQuick

Item {
    id: view
    property QtObject host

    // One shell screen under every page of the stack that sits in it, kept while any does.
    readonly property bool shellShown: shellLoader.status === Loader.Ready
    Loader {
        id: shellLoader
        objectName: "shellScreen"
        anchors.fill: parent
        source: view.host ? view.host.shellScreen : ""
        active: source.toString().length > 0
    }

    Repeater {
        model: view.host ? view.host.pages : null
        delegate: Item {
            id: slot
            required property int index
            required property string pageKey
            required property string kind
            required property string routeName
            required property string location
            required property string fullPath
            required property string parameters
            required property url screen
            required property bool isError
            required property string errorText
            required property bool inShell
            required property bool barrierDismissible
            required property real borderRadius
            required property bool transparent
            required property bool removePadding
            required property bool hideWhenCovered
            required property bool covered
            required property bool coveredByOpaque
            objectName: "page_" + pageKey
            width: view.width
            height: view.height
            z: index
            // The shell screen draws the panes of its pages itself.
            visible: !coveredByOpaque && !(inShell && view.shellShown)
            readonly property bool isDialog: kind === "dialog" || kind === "modalSheet"

            // Full pages slide in; panes of the desktop frame switch at once.
            x: 0
            NumberAnimation on x {
                running: slot.kind === "standard" && slot.index > 0
                from: view.width; to: 0; duration: 200; easing.type: Easing.OutCubic
            }

            Component {
                id: contentComponent
                Item {
                    anchors.fill: parent
                    implicitWidth: rail.width + content.implicitWidth
                    implicitHeight: content.implicitHeight
                    // Routes inside the home shell are panes of a plain frame until the home page lands.
                    Rectangle {
                        id: rail
                        objectName: "shellFrame"
                        visible: slot.inShell
                        width: slot.inShell ? 72 : 0
                        height: parent.height
                        color: "#e4e4e7"
                    }
                    Loader {
                        id: content
                        anchors { left: rail.right; right: parent.right; top: parent.top; bottom: parent.bottom }
                        function load() {
                            if (slot.isError) sourceComponent = errorComponent
                            else if (slot.screen.toString().length > 0) setSource(slot.screen, {})
                            else sourceComponent = placeholderComponent
                        }
                        Component.onCompleted: load()
                        Connections {
                            target: slot
                            // replace keeps the page but changes its route
                            function onLocationChanged() { content.load() }
                        }
                    }
                }
            }
            Component {
                id: placeholderComponent
                PlaceholderPage {
                    routeName: slot.routeName
                    fullPath: slot.fullPath
                    parameters: slot.parameters
                    canPop: view.host.canPop && !slot.isDialog
                    onBackRequested: view.host.popPage(slot.pageKey)
                }
            }
            Component {
                id: errorComponent
                ErrorPage {
                    errorText: slot.errorText
                    location: slot.location
                    canPop: view.host.canPop
                    onBackRequested: view.host.popPage(slot.pageKey)
                    onHomeRequested: view.host.go("/")
                }
            }

            Loader {
                anchors.fill: parent
                sourceComponent: slot.isDialog ? dialogComponent : contentComponent
            }
            Component {
                id: dialogComponent
                DialogPage {
                    barrierDismissible: slot.barrierDismissible
                    borderRadius: slot.borderRadius
                    transparent: slot.transparent
                    removePadding: slot.removePadding
                    hideWhenCovered: slot.hideWhenCovered
                    covered: slot.covered
                    onDismissRequested: view.host.popPage(slot.pageKey)
                    // Built screens size their own card; placeholders keep the plain one.
                    contentWidth: slot.screen.toString().length > 0 ? dialogContent.implicitWidth : 0
                    contentHeight: slot.screen.toString().length > 0 ? dialogContent.implicitHeight : 0
                    content: Loader {
                        id: dialogContent
                        anchors.fill: parent
                        sourceComponent: contentComponent
                    }
                }
            }
        }
    }
}
