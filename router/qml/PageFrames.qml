// The frames of a RouterView's dialogs, sheets and swipe pages, one set made for each page shown in one: its
// components reach their page through the set's slot.
import QtQuick

QtObject {
    id: frameSet
    required property Item slot
    // The RouterView whose page the set frames.
    required property Item view
    readonly property Component screenInFrame: Component {
        id: contentComponent
        Item {
            anchors.fill: parent
            implicitWidth: rail.width + content.implicitWidth
            implicitHeight: content.implicitHeight
            // Routes inside the home shell are panes of a plain frame until the home page lands.
            Rectangle {
                id: rail
                objectName: "shellFrame"
                visible: frameSet.slot.inShell
                width: frameSet.slot.inShell ? 72 : 0
                height: parent.height
                color: frameSet.view.railColor
            }
            Loader {
                id: content
                readonly property Item routeSlot: frameSet.slot
                anchors { left: rail.right; right: parent.right; top: parent.top; bottom: parent.bottom }
                // In a dialog, the keyboard goes on to the screen.
                focus: true
                function load() {
                    if (frameSet.slot.isError) sourceComponent = frameSet.view.errorPage()
                    else if (frameSet.slot.model.screen.toString().length > 0)
                        setSource(frameSet.slot.model.screen, {})
                    else sourceComponent = frameSet.view.placeholderPage()
                }
                Component.onCompleted: load()
                Connections {
                    target: frameSet.slot
                    function onLocationChanged() { content.load() }
                }
            }
        }
    }
    readonly property Component modalSheet: Component {
        id: modalSheetComponent
        CommonModalSheetPage {
            barrierDismissible: frameSet.slot.model.barrierDismissible
            covered: frameSet.slot.model.covered
            onDismissRequested: frameSet.view.host.popPage(frameSet.slot.pageKey)
            content: Loader {
                anchors.fill: parent
                focus: true
                sourceComponent: contentComponent
            }
        }
    }
    readonly property Component swipeable: Component {
        id: swipeComponent
        SwipeablePage {
            id: swipePage
            host: frameSet.view.host
            first: frameSet.slot.index === 0
            fullscreenDialog: frameSet.slot.fullscreenDialog
            covered: frameSet.slot.model.covered
            onPopRequested: frameSet.view.host.popPage(frameSet.slot.pageKey)
            function reveal() {
                const moving = value < 1 && !covered && frameSet.slot.index > 0
                if (moving) {
                    frameSet.view.revealOwner = swipePage
                    frameSet.view.revealIndex = frameSet.slot.index - 1
                    frameSet.view.revealValue = value
                } else {
                    unreveal()
                }
            }
            function unreveal() {
                if (frameSet.view.revealOwner !== swipePage) return
                frameSet.view.revealOwner = null
                frameSet.view.revealIndex = -1
            }
            onValueChanged: reveal()
            onCoveredChanged: reveal()
            Connections {
                target: frameSet.slot
                function onIndexChanged() { swipePage.reveal() }
            }
            Component.onDestruction: unreveal()
            content: Loader {
                anchors.fill: parent
                sourceComponent: contentComponent
            }
        }
    }
    readonly property Component sheet: Component {
        id: sheetComponent
        SheetPage {
            form: frameSet.slot.model.sheet
            barrierDismissible: frameSet.slot.model.barrierDismissible
            swipeDismissible: frameSet.slot.model.swipeDismissible
            covered: frameSet.slot.model.covered
            onDismissRequested: frameSet.view.host.popPage(frameSet.slot.pageKey)
            content: Loader {
                anchors.fill: parent
                focus: true
                sourceComponent: contentComponent
            }
        }
    }
    readonly property Component dialog: Component {
        id: dialogComponent
        DialogPage {
            barrierDismissible: frameSet.slot.model.barrierDismissible
            borderRadius: frameSet.slot.model.borderRadius
            transparent: frameSet.slot.model.transparent
            removePadding: frameSet.slot.model.removePadding
            hideWhenCovered: frameSet.slot.model.hideWhenCovered
            covered: frameSet.slot.model.covered
            onDismissRequested: frameSet.view.host.popPage(frameSet.slot.pageKey)
            // Built screens and frames size their own card; placeholders keep the plain one.
            readonly property bool sized: frameSet.slot.model.screen.toString().length > 0
                                          || dialogContent.framed
            contentWidth: sized ? dialogContent.implicitWidth : 0
            contentHeight: sized ? dialogContent.implicitHeight : 0
            content: Loader {
                id: dialogContent
                anchors.fill: parent
                focus: true
                property bool framed: false
                Component.onCompleted: {
                    const frameUrl = frameSet.slot.hasFrame() ? frameSet.view.host.screenUrl(frameSet.view.frameScreenName) : ""
                    framed = frameUrl.toString().length > 0
                    if (framed)
                        setSource(frameUrl, { settings: frameSet.slot.model.frame, content: contentComponent })
                    else sourceComponent = contentComponent
                }
                // A frame that cannot load leaves the screen in the plain card.
                onStatusChanged: if (status === Loader.Error && framed) {
                    framed = false
                    sourceComponent = contentComponent
                }
                Connections {
                    target: dialogContent.item
                    ignoreUnknownSignals: true
                    function onCloseRequested() { frameSet.view.host.popPage(frameSet.slot.pageKey) }
                }
            }
        }
    }
}
