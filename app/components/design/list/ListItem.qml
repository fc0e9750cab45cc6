// One row of a section: leading view or glyph, title and subtitle, a trailing view, a tap action and the
// disabled look. Style and disabled state come from the nearest FormSection unless the row sets its own.
import QtQuick
import Korvella.Design
import Korvella.Components

Item {
    id: row
    // One copy of the token set per item; each colour read is then cheap. The face finds it from the nearest
    // theme without giving each row an attached theme of its own.
    readonly property alias colors: area.colors

    property string title: ""
    property string subtitle: ""
    // Custom title and subtitle views; they replace the texts.
    property Component titleItem: null
    property Component subtitleItem: null
    property int subtitleWeight: 400
    property int titleMaxLines: 1
    property int subtitleMaxLines: 1
    property bool subtitleElide: true
    property Component leading: null
    property int leadingIcon: 0
    property Component trailing: null
    // Room kept at the trailing end for a view that a derived row places itself (cheaper than a Loader), and
    // that view's height, which a row of its own height grows to.
    property real trailingReserve: 0
    property real trailingReserveHeight: 0
    property var tapHandler: null
    property var tapDownHandler: null
    property bool defaultHeight: true
    // Nothing (undefined) takes the section's.
    property var disabled: undefined
    property bool selected: false
    property var selectedColor: undefined
    property bool rounded: false
    property var listStyle: undefined
    property bool desktop: FormRules.desktopForm

    property Item section: null
    function findSection() {
        for (let p = parent; p; p = p.parent)
            if (p.kvlFormSection === true)
                return p
        return null
    }
    Component.onCompleted: {
        section = findSection()
        _viewsReady = true
        _placeSurface()
        if (titleItem !== null || subtitleItem !== null || trailing !== null)
            _useParts()
        if (leading !== null || leadingIcon > 0)
            _leadingView = _makeLeading()
    }
    onParentChanged: section = findSection()

    // The resting face (texts, chevron, hover and press) is one C++ item. A row with a custom title, subtitle or
    // trailing view takes the QML parts below instead, for good once it has had one: few rows do.
    property Item _content: null
    function _useParts() {
        if (_content)
            return
        area.texts = false
        _content = ListItemParts.parts.createObject(row, { row: row })
        _titleView = _makeView(titleItem, _titleView, _content.subtitleText)
        _subtitleView = _makeView(subtitleItem, _subtitleView, null)
        if (_leadingView)
            _leadingView = _makeLeading()
    }

    // The custom title and subtitle views are rare: each is made only when set, in its text's place in the
    // text block, rather than every row holding an empty Loader for each.
    property bool _viewsReady: false
    property Item _titleView: null
    property Item _subtitleView: null
    function _makeView(component, old, before, into, properties) {
        if (old) {
            old.visible = false
            old.parent = null
            old.destroy()
        }
        if (component === null)
            return null
        const block = into ? null : _content.textBlock
        const view = into ? component.createObject(into, properties || {})
                          : component.createObject(block, { width: Qt.binding(() => block.width) })
        if (view && before)
            FormRules.stackBefore(view, before)
        return view
    }
    onTitleItemChanged: if (_viewsReady) {
        if (_content) _titleView = _makeView(titleItem, _titleView, _content.subtitleText)
        else if (titleItem !== null) _useParts()
    }
    onSubtitleItemChanged: if (_viewsReady) {
        if (_content) _subtitleView = _makeView(subtitleItem, _subtitleView, null)
        else if (subtitleItem !== null) _useParts()
    }
    onTrailingChanged: if (_viewsReady && trailing !== null) _useParts()

    // The leading view, likewise, only on a row that has one: most rows have none. It sits first in the
    // content, centred on it on the pixel a vertical-centre anchor picks (an odd whole height takes the lower
    // half pixel).
    property Item _leadingView: null
    function _makeLeading() {
        const component = leading !== null ? leading : leadingIcon > 0 ? ListItemParts.leadingGlyph : null
        const view = _makeView(component, _leadingView, null, _content ? _content : row,
                               leading === null ? { row: row } : undefined)
        if (view && _content) {
            view.y = Qt.binding(() => (_content.height - view.height + Math.floor(_content.height) % 2
                                       - Math.floor(view.height) % 2) / 2)
            FormRules.stackBefore(view, _content.textBlock)
        } else if (view) {
            view.x = Qt.binding(() => row.spacer)
            view.y = Qt.binding(() => area.contentTop + (area.contentHeight - view.height
                                       + Math.floor(area.contentHeight) % 2 - Math.floor(view.height) % 2) / 2)
        }
        return view
    }
    onLeadingChanged: if (_viewsReady) _leadingView = _makeLeading()
    onLeadingIconChanged: if (_viewsReady && leading === null && (leadingIcon > 0) !== (_leadingView !== null))
                              _leadingView = _makeLeading()
    // The derived values are the face's: it follows the row's settings and the section's.
    readonly property alias _leadingRoom: area.leadingRoom
    readonly property alias resolvedStyle: area.resolvedStyle
    readonly property alias resolvedDisabled: area.resolvedDisabled
    readonly property alias tappable: area.tappable
    readonly property alias spacer: area.spacer
    readonly property alias cornerRadius: area.cornerRadius
    readonly property alias hovered: area.containsMouse
    readonly property alias pressed: area.pressed
    // The face, for a derived row that hangs its own parts on it.
    readonly property alias _face: area

    // The height the row's views ask for, without its paddings; a derived row whose texts may wrap grows to it.
    readonly property alias contentImplicitHeight: area.contentImplicitHeight
    implicitWidth: 360
    implicitHeight: area.rowImplicitHeight
    opacity: area.rowOpacity

    // Only a row with a selected colour ever fills its surface: the others make none (nor its animation).
    property Item _surface: null
    function _placeSurface() {
        if (selectedColor !== undefined && !_surface) {
            _surface = ListItemParts.surface.createObject(row, { row: row })
            FormRules.stackBefore(_surface, area)
        } else if (selectedColor === undefined && _surface) {
            _surface.destroy()
            _surface = null
        }
    }
    onSelectedColorChanged: if (_viewsReady) _placeSurface()
    ListItemFace {
        id: area
        objectName: "rowArea"
        row: row
        onPressedAt: (point) => {
            if (!row.resolvedDisabled && typeof row.tapDownHandler === "function")
                row.tapDownHandler(point)
        }
        onClicked: if (row.tappable) row.tapHandler()
    }
}
