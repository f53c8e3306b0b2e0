// The 3D view: every trajectory as one line over a ground plane with distance
// rings, landing points and rest points as two point clouds, orbit, pan and
// zoom. One geometry per shot keeps a session of 1,000 shots light; the view
// draws on demand, not every frame.
//
// Scene axes: x offline (right positive), y up, -z downrange, so the default
// camera stands behind the golfer looking at the target.
import * as THREE from 'three';
import { OrbitControls } from 'three/addons/OrbitControls.js';
import { distance, distanceUnit, yardsOf } from 'range/units.js';
import { styleOf } from 'range/palette.js';
import { ellipsePoints } from 'range/gapping.js';

function toScene(x, y, z) {
  return new THREE.Vector3(y, z, -x);
}

function labelMaterial(text) {
  const canvas = document.createElement('canvas');
  canvas.width = 128; canvas.height = 48;
  const g = canvas.getContext('2d');
  g.font = 'bold 32px system-ui, sans-serif';
  g.fillStyle = '#333';
  g.textAlign = 'center';
  g.fillText(text, 64, 36);
  return new THREE.SpriteMaterial({ map: new THREE.CanvasTexture(canvas), depthTest: false });
}

// A round marker, white within for a landing (as in the side and top views),
// filled for a rest; the points' colours tint it.
function dot(ring) {
  const canvas = document.createElement('canvas');
  canvas.width = canvas.height = 32;
  const g = canvas.getContext('2d');
  g.fillStyle = '#fff';
  g.beginPath(); g.arc(16, 16, 15, 0, 2 * Math.PI); g.fill();
  if (ring) {
    g.globalCompositeOperation = 'destination-out';
    g.beginPath(); g.arc(16, 16, 8, 0, 2 * Math.PI); g.fill();
  }
  return new THREE.CanvasTexture(canvas);
}

export class RangeScene {
  constructor(container, onHighlight) {
    this.container = container;
    this.onHighlight = onHighlight;
    this.renderer = new THREE.WebGLRenderer({ antialias: true });
    this.renderer.setPixelRatio(window.devicePixelRatio || 1);
    container.append(this.renderer.domElement);
    this.scene = new THREE.Scene();
    this.scene.background = new THREE.Color('#dfe9f3');
    this.camera = new THREE.PerspectiveCamera(45, 1, 0.5, 5000);
    this.controls = new OrbitControls(this.camera, this.renderer.domElement);
    this.controls.listenToKeyEvents(container);
    this.controls.addEventListener('change', () => this.draw());
    this.ground = new THREE.Group();
    this.lines = new THREE.Group();
    this.scene.add(this.ground, this.lines);
    this.highlighted = -1;
    this.placed = false;
    this.materials = new Map();
    this.raycaster = new THREE.Raycaster();
    this.raycaster.params.Line.threshold = 1.5;
    // at most one pick a frame: a ray against 1,000 lines is not free
    let pending = null;
    this.renderer.domElement.addEventListener('pointermove', (e) => {
      if (!pending) requestAnimationFrame(() => { this.pick(pending); pending = null; });
      pending = e;
    });
    this.renderer.domElement.addEventListener('pointerleave', () => this.onHighlight(-1, true));
    new ResizeObserver(() => this.resize()).observe(container);
    this.resize();
  }

  resize() {
    const w = this.container.clientWidth, h = this.container.clientHeight;
    if (!w || !h) return;
    this.renderer.setSize(w, h);
    this.camera.aspect = w / h;
    this.camera.updateProjectionMatrix();
    this.draw();
  }

  draw() {
    this.renderer.render(this.scene, this.camera);
  }

  // Materials are kept (see material()): disposing one that shares its
  // shader program with the shots' lines costs seconds in software GL.
  clear(group, materialsToo) {
    for (const child of [...group.children]) {
      group.remove(child);
      child.geometry?.dispose();
      if (materialsToo) child.material?.dispose();
    }
  }

  // The ground's materials, made once per kind and kept.
  material(key, make) {
    if (!this.materials.has(key)) this.materials.set(key, make());
    return this.materials.get(key);
  }

  // Lines already drawn stay (their geometry is in yards, whatever the units
  // shown): disposing and rebuilding 1,000 of them costs seconds, so a
  // switch of units redraws the ground only and a live shot adds its line.
  render(shots, styles, ellipses) {
    this.clear(this.ground);
    const drawn = this.lines.children;
    if (drawn.length > shots.length || drawn.some((line, i) => line.userData.style !== styles[i])) {
      this.clear(this.lines, true);
    }
    const reach = Math.max(50, ...shots.map((s) => Math.max(...s.path.x)));
    const spread = Math.max(20, ...shots.map((s) => Math.max(...s.path.y.map(Math.abs))));

    // The ground, rings every 50 yd (or m) about the tee and their distances.
    const size = yardsOf(Math.ceil(distance(reach * 1.2) / 50) * 50);
    const plane = new THREE.Mesh(new THREE.PlaneGeometry(Math.max(size, spread * 4), size * 1.2),
      this.material('plane', () => new THREE.MeshBasicMaterial({ color: '#b9d7a8' })));
    plane.rotation.x = -Math.PI / 2;
    plane.position.set(0, -0.05, -size * 0.55);
    this.ground.add(plane);
    const ringMaterial = this.material('ring', () => new THREE.LineBasicMaterial({ color: '#6f8f5f' }));
    for (let v = 50; yardsOf(v) <= size; v += 50) {
      const r = yardsOf(v);
      const points = [];
      for (let k = 0; k <= 64; k++) {
        const a = (-Math.PI / 2) + ((k / 64) - 0.5) * (Math.PI / 2);
        points.push(new THREE.Vector3(r * Math.cos(a), 0, r * Math.sin(a)));
      }
      this.ground.add(new THREE.Line(new THREE.BufferGeometry().setFromPoints(points), ringMaterial));
      const name = `${v} ${distanceUnit()}`;
      const text = new THREE.Sprite(this.material(`label ${name}`, () => labelMaterial(name)));
      text.scale.set(16, 6, 1);
      text.position.set(0, 1.5, -r);
      this.ground.add(text);
    }
    this.ground.add(new THREE.Line(new THREE.BufferGeometry().setFromPoints(
      [new THREE.Vector3(0, 0, 0), new THREE.Vector3(0, 0, -size)]), ringMaterial));
    for (const e of ellipses) {
      const points = ellipsePoints(e, 48).map(([x, y]) => toScene(x, y, 0.05));
      const colour = styleOf(e.style).colour;
      this.ground.add(new THREE.Line(new THREE.BufferGeometry().setFromPoints(points),
        this.material(`ellipse ${colour}`, () => new THREE.LineDashedMaterial({ color: colour, dashSize: 2, gapSize: 1 })))
        .computeLineDistances());
    }

    // One line per shot, the roll included; landings and rests as points.
    const landings = [], rests = [], landingColours = [], restColours = [];
    shots.forEach((shot, i) => {
      const style = styleOf(styles[i]);
      const p = shot.path;
      const points = p.x.map((x, k) => toScene(x, p.y[k], p.z[k]));
      const colour = new THREE.Color(style.colour);
      for (const k of shot.landings) { landings.push(points[k]); landingColours.push(colour.r, colour.g, colour.b); }
      rests.push(points[points.length - 1]);
      restColours.push(colour.r, colour.g, colour.b);
      if (i < this.lines.children.length) return;
      const material = style.dash
        ? new THREE.LineDashedMaterial({ color: style.colour, dashSize: style.dash[0] / 2, gapSize: style.dash[1] / 2, transparent: true })
        : new THREE.LineBasicMaterial({ color: style.colour, transparent: true });
      const line = new THREE.Line(new THREE.BufferGeometry().setFromPoints(points), material);
      if (style.dash) line.computeLineDistances();
      line.userData.index = i;
      line.userData.style = styles[i];
      this.lines.add(line);
    });
    const cloud = (points, colours, size, ring) => {
      const geometry = new THREE.BufferGeometry().setFromPoints(points);
      geometry.setAttribute('color', new THREE.Float32BufferAttribute(colours, 3));
      return new THREE.Points(geometry, this.material(`points ${ring}`, () => new THREE.PointsMaterial({
        size, vertexColors: true, sizeAttenuation: false, map: dot(ring), alphaTest: 0.5, transparent: true,
      })));
    };
    if (rests.length) {
      this.ground.add(cloud(landings, landingColours, 8, true), cloud(rests, restColours, 10, false));
    }
    if (!this.placed) {
      // behind the tee and to the right, high enough to see the curves apart
      this.camera.position.set(reach * 0.4, reach * 0.26, reach * 0.15);
      this.controls.target.set(0, 0, -reach * 0.5);
      this.controls.update();
      this.placed = true;
    }
    this.highlight(this.highlighted);
  }

  highlight(index) {
    this.highlighted = index;
    for (const line of this.lines.children) {
      const on = index < 0 || line.userData.index === index;
      line.material.opacity = on ? 1 : 0.15;
      line.renderOrder = line.userData.index === index ? 1 : 0;
    }
    this.draw();
  }

  pick(event) {
    if (event.buttons) return;
    const box = this.renderer.domElement.getBoundingClientRect();
    const pointer = new THREE.Vector2(((event.clientX - box.left) / box.width) * 2 - 1, -((event.clientY - box.top) / box.height) * 2 + 1);
    this.raycaster.setFromCamera(pointer, this.camera);
    const hit = this.raycaster.intersectObjects(this.lines.children, false)[0];
    const index = hit ? hit.object.userData.index : -1;
    if (index !== this.highlighted) this.onHighlight(index, true);
  }
}
