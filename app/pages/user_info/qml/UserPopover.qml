// Wraps a user's picture or name: a click shows the user's card in a popover beside it, modal over the window
// (on the popup layer, so that the card's own menus open above it). An outside click or Escape only closes it;
// however it closes, the owner hears that it did.
import QtQuick
import Korvella.Design
import Korvella.UserInfo

Popover {
    id: root
    objectName: "userPopover"
    property string userId: ""
    property string communityId: ""
    property string channelId: ""
    property int tabIndex: 0
    property var moreItems: []
    // Given (true or false), the owner keeps the open state and follows openRequested; undefined, the popover
    // keeps its own.
    property var openState: undefined
    // Each requested change of the open state, closes by any path included.
    signal openRequested(bool value)

    property bool ownOpen: false
    // Private member profiles stay shut; refreshed whenever the pointer comes by or the keys change.
    property bool available: UserInfoRules.available(userId, communityId, channelId)
    readonly property alias sheet: root._sheet
    property Item _sheet: null

    isOpen: available && (openState !== undefined ? !!openState : ownOpen)
    position: 10  // right, aligned to the top; flipped to the left without room
    offset: 4
    screenPadding: 20
    // Outside presses are taken by a catcher of its own below the panel: the card's menus, opened above the
    // panel later, stay clickable, and a press anywhere else only closes the card.
    dismissOnOutsideTap: false
    property Item _catcher: null
    onIsOpenChanged: isOpen ? _addCatcher() : _dropCatcher()
    Component.onCompleted: if (isOpen) _addCatcher()
    Component.onDestruction: _dropCatcher()
    function _addCatcher() {
        if (_catcher || !UiHost.installed)
            return
        _catcher = catcherComponent.createObject(UiHost.layer.popupLayer)
        UiHost.pushPopup(_catcher)
    }
    function _dropCatcher() {
        if (!_catcher)
            return
        UiHost.removePopup(_catcher)
        _catcher.destroy()
        _catcher = null
    }
    Connections {
        target: UiHost
        function onPopupEscaped(item) { if (root._catcher && item === root._catcher) root.close() }
    }
    Component {
        id: catcherComponent
        MouseArea {
            objectName: "userPopoverCatcher"
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
            onClicked: root.close()
        }
    }

    function _request(value) {
        if (!value && !isOpen)
            return
        if (openState === undefined)
            ownOpen = value
        openRequested(value)
    }
    onOpenChanged: (value) => _request(value)

    function refreshAvailable() { available = UserInfoRules.available(userId, communityId, channelId) }
    HoverHandler { onHoveredChanged: if (hovered) root.refreshAvailable() }
    TapHandler {
        objectName: "userPopoverTap"
        cursorShape: root.available ? Qt.PointingHandCursor : Qt.ArrowCursor
        onTapped: {
            root.refreshAvailable()
            if (!root.available)
                return
            // A visitor gets "Please join the community first" and nothing opens.
            if (!root.isOpen && !UserInfoRules.prepareOpen(root.userId, root.communityId, root.channelId))
                return
            root._request(!root.isOpen)
        }
    }

    popup: Component {
        KvlShadowBox {
            objectName: "userPopoverPanel"
            implicitWidth: card.implicitWidth
            implicitHeight: card.implicitHeight
            radius: 16
            color: Theme.tokens.colors.fill04
            UserInfoSheet {
                id: card
                anchors.fill: parent
                userId: root.userId
                communityId: root.communityId
                channelId: root.channelId
                moreItems: root.moreItems
                surfaceColor: Theme.tokens.colors.fill04
                surfaceRadius: 16
                Component.onCompleted: root._sheet = card
                Component.onDestruction: if (root._sheet === card) root._sheet = null
                onCloseRequested: root.close()
            }
        }
    }
}
